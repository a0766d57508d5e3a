#include "state/saved_game.h"

#include "platform/store/key_value_store.h"
#include "state/my_var.h"
#include "state/play_fields.h"

namespace tessera {
namespace {

constexpr const char* lastFrameKey = "lastFrame";

template <class Owner>
void readOrStart(const KeyValueStore& store, std::string_view key, Owner& owner, const Owner& start,
                 const FieldMember<Owner>& member) {
    const auto value = store.read(key);
    if (!value || !assignIfSameKind<Owner>(owner, member, *value)) copyField<Owner>(owner, start, member);
}

void writeRecord(const MyVar& myVar) {
    for (const MyVarField& field : myVarFields()) {
        if (field.inSave == InSave::stored) {
            myVar.so.write(std::string(field.name), valueOf<MyVarFields>(myVar, field.member));
        }
    }
}

void writePlayFields(KeyValueStore& store, const PlayFields& play) {
    for (const PlayFieldEntry& entry : playFieldEntries()) {
        if (entry.use == SavedUse::saved) store.write(std::string(entry.key), valueOf<PlayFields>(play, entry.member));
    }
}

void readRecord(MyVar& myVar) {
    const MyVarFields start;
    for (const MyVarField& field : myVarFields()) {
        if (field.inSave == InSave::stored) readOrStart<MyVarFields>(myVar.so, field.name, myVar, start, field.member);
    }
}

void readPlayFields(const KeyValueStore& store, PlayFields& play) {
    const PlayFields start;
    for (const PlayFieldEntry& entry : playFieldEntries()) readOrStart(store, entry.key, play, start, entry.member);
}

}  // namespace

StoreResult saveFun(const MyVar& myVar, const PlayFields& play) {
    if (!play.once) return StoreResult::success();
    writeRecord(myVar);
    writePlayFields(myVar.so, play);
    return myVar.so.flush();
}

void loadFun(MyVar& myVar, PlayFields& play) {
    readRecord(myVar);
    readPlayFields(myVar.so, play);
}

StoreResult clearSavedGame(KeyValueStore& store) { return store.clear(); }

void writeLastFrame(MyVar& myVar, std::int32_t frame) {
    myVar.lastFrame = frame;
    myVar.so.write(lastFrameKey, frame);
}

ContinueOffer continueOffer(const KeyValueStore& store) {
    if (!store.holdsData()) return ContinueOffer::emptyStore;
    const auto lastFrame = store.read(lastFrameKey);
    const auto* frame = lastFrame ? std::get_if<std::int32_t>(&*lastFrame) : nullptr;
    return frame && *frame >= 1 ? ContinueOffer::offered : ContinueOffer::withheld;
}

}  // namespace tessera
