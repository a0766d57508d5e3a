/*
 * Gives a script runner its words for the game: subjects that read a value and commands that do
 * something. A reader returns a value, or nothing with `error` filled in; a command returns false
 * in the same way. The main timeline and the fake services come from provider functions called on
 * each use, not at registration, so a word works on whatever the provider returns at that moment.
 * Words about sound, ads, links, keys, network and the disk need the fakes, while root, hand,
 * goto, items, selected and give need only the main timeline.
 */
#include "shell/shell_script.h"

#include "mechanics/item_catalogue.h"
#include "platform/ads/fake_ads.h"
#include "platform/fake_services.h"
#include "platform/lifecycle/fake_lifecycle.h"
#include "platform/links/fake_links.h"
#include "platform/network/fake_network.h"
#include "platform/rating/fake_rating.h"
#include "platform/runtime.h"
#include "platform/script/headless_driver.h"
#include "platform/script/script_runner.h"
#include "platform/sound/fake_sound.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "shell/main_timeline.h"
#include "state/state_script.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace tessera {
namespace {

using Reader = std::function<ScriptValue(const MainTimeline&)>;

// The main timeline's switches and counters besides its saved play fields.
const std::map<std::string, Reader, std::less<>>& rootSwitches() {
    // Built once, on the first call. The readers capture nothing and take the timeline as an
    // argument, so one table serves any timeline. The std::less<> comparator lets find() take a
    // string_view without making a string.
    static const std::map<std::string, Reader, std::less<>> table = {
        {"gametimeStart", [](const MainTimeline& a) { return ScriptValue::boolean(a.gametimeStart); }},
        {"gametimePause", [](const MainTimeline& a) { return ScriptValue::boolean(a.gametimePause); }},
        {"timedeactive", [](const MainTimeline& a) { return ScriptValue::boolean(a.timedeactive); }},
        {"ef_mut", [](const MainTimeline& a) { return ScriptValue::boolean(a.ef_mut); }},
        {"adStatus", [](const MainTimeline& a) { return ScriptValue::boolean(a.adStatus); }},
        {"hasWifi", [](const MainTimeline& a) { return ScriptValue::boolean(a.hasWifi); }},
        {"hasMobile", [](const MainTimeline& a) { return ScriptValue::boolean(a.hasMobile); }},
        {"total", [](const MainTimeline& a) { return ScriptValue::number(a.total); }},
        {"zm", [](const MainTimeline& a) { return ScriptValue::number(a.inventory.pickupJoins()); }},
        {"DragClip", [](const MainTimeline& a) { return ScriptValue::boolean(a.DragClip); }},
        {"smartVis1", [](const MainTimeline& a) { return ScriptValue::boolean(a.adverts.smartVis1); }},
        {"smartVis2", [](const MainTimeline& a) { return ScriptValue::boolean(a.adverts.smartVis2); }},
        {"playClockRunning", [](const MainTimeline& a) { return ScriptValue::boolean(a.clock.playClockRunning()); }},
        {"countdownRunning", [](const MainTimeline& a) { return ScriptValue::boolean(a.clock.countdownRunning()); }},
    };
    return table;
}

std::optional<ScriptValue> readRoot(const MainTimeline& main, std::string_view name, std::string& error) {
    // The saved play fields are searched first, so a name found in both places would give the play
    // field.
    for (const PlayFieldEntry& entry : playFieldEntries()) {
        if (entry.name == name) return toScriptValue(valueOf<PlayFields>(main.play, entry.member));
    }
    const auto& switches = rootSwitches();
    if (const auto found = switches.find(name); found != switches.end()) return found->second(main);
    error = "the main timeline has no field " + std::string(name);
    return std::nullopt;
}

// `sounds` gives the effects played since it was last read; `.count` and
// `.last` look at the same record without emptying it.
std::optional<ScriptValue> readSounds(FakeSound& sound, std::string_view rest, std::string& error) {
    // The list is copied before the record is cleared, or the answer below would be empty. After
    // two button sounds, count gives 2 and last gives button; reading plain sounds then gives
    // both, and reading it again at once gives an empty list.
    const std::vector<std::string> effects = sound.effectsPlayed();
    if (rest.empty()) {
        sound.clearRecord();
        return ScriptValue::texts(effects);
    }
    if (rest == "count") return ScriptValue::number(static_cast<double>(effects.size()));
    // With no effects recorded this is an empty text, not an error.
    if (rest == "last") return ScriptValue::text(effects.empty() ? "" : effects.back());
    error = "sounds has count and last";
    return std::nullopt;
}

std::optional<ScriptValue> readMusic(const FakeSound& sound, std::string_view rest, std::string& error) {
    if (rest.empty()) return ScriptValue::word(sound.musicPlaying() ? "playing" : "stopped");
    if (rest == "loops") return ScriptValue::number(sound.musicLoopsPlaying());
    error = "music has loops";
    return std::nullopt;
}

std::optional<ScriptValue> readBanner(const FakeAds& ads) {
    const auto banner = ads.banner();
    // Having no banner is a normal answer, so a script can check for it.
    return ScriptValue::word(banner ? std::string(nameOf(*banner)) : "none");
}

std::string_view nameOf(FullScreenSlot::State state) {
    switch (state) {
        case FullScreenSlot::State::idle: return "idle";
        case FullScreenSlot::State::loading: return "loading";
        case FullScreenSlot::State::ready: return "ready";
        case FullScreenSlot::State::showing: return "showing";
    }
    // Reached only by a value that matches none of the cases.
    return "idle";
}

// interstitial | rewarded: idle, loading, ready or showing
void addFullScreenSubjects(ScriptRunner& runner, const FakesProvider& fakes) {
    for (const FullScreenAd ad : {FullScreenAd::interstitial, FullScreenAd::rewarded}) {
        // The ad's own name becomes the subject's name. `ad` is captured by value because the
        // subject is read long after this loop has ended. Anything after the name is ignored.
        runner.addSubject(std::string(nameOf(ad)),
                          [fakes, ad](std::string_view, std::string&) -> std::optional<ScriptValue> {
                              return ScriptValue::word(std::string(nameOf(fakes().ads->state(ad))));
                          });
    }
}

std::optional<ScriptValue> readApp(const FakeLifecycle& app, std::string_view rest, std::string& error) {
    // An exit request is only counted, so the script can go on and read it: after two requests
    // this says exited and exits gives 2.
    if (rest.empty()) return ScriptValue::word(app.exitRequests() > 0 ? "exited" : "running");
    if (rest == "keepAwake") return ScriptValue::boolean(app.keepAwake());
    if (rest == "exits") return ScriptValue::number(app.exitRequests());
    if (rest == "arch") return ScriptValue::text(app.architecture());
    error = "app has keepAwake, exits and arch";
    return std::nullopt;
}

std::optional<AdKind> adKindNamed(std::string_view name) {
    for (const AdKind kind : {AdKind::banner, AdKind::interstitial, AdKind::rewarded}) {
        // Compares with nameOf, so a script spells a kind just as the banner subject prints it.
        if (nameOf(kind) == name) return kind;
    }
    return std::nullopt;
}

// Splits off the first word and skips the spaces before the rest: `closed rewarded early` gives
// `closed` and `rewarded early`. Without a space the rest is empty. Both results point into
// `text`, so it must outlive them.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(text.find_first_not_of(' ', space))};
}

// ad received KIND | ad failed KIND | ad closed interstitial | ad closed rewarded [early]
bool answerAd(FakeAds& ads, std::string_view argument, std::string& error) {
    const auto [what, rest] = firstWord(argument);
    const auto [kindName, extra] = firstWord(rest);
    const auto kind = adKindNamed(kindName);
    // The kind is checked before the verb, so an unknown kind is reported first even when the verb
    // is wrong as well.
    if (!kind) {
        error = "expected banner, interstitial or rewarded";
        return false;
    }
    if (what == "received" && extra.empty()) {
        ads.deliverReceived(*kind);
    } else if (what == "failed" && extra.empty()) {
        ads.deliverFailed(*kind);
    } else if (what == "closed" && *kind != AdKind::banner && (extra.empty() || extra == "early")) {
        ads.deliverClosed(*fullScreenOf(*kind), extra.empty());
    } else {
        error = "expected: ad received|failed KIND, or ad closed interstitial|rewarded [early]";
        return false;
    }
    return true;
}

// network on | off | none: one active interface, one inactive, no information.
bool setNetwork(FakeNetwork& network, std::string_view argument, std::string& error) {
    if (argument == "on") network.setInterfaces(InterfaceList{{"wlan0", true}});
    else if (argument == "off") network.setInterfaces(InterfaceList{{"wlan0", false}});
    else if (argument == "none") network.setInterfaces(std::nullopt);
    else {
        error = "expected on, off or none";
        return false;
    }
    // Announced only after the new state is set, so a listener that looks at the interfaces finds
    // the new ones. A wrong argument returns earlier and announces nothing.
    network.announceChange();
    return true;
}

// Names a script may give a key by; a single letter or digit is its own code.
const std::map<std::string, KeyCode, std::less<>>& keyNames() {
    static const std::map<std::string, KeyCode, std::less<>> names = {
        {"enter", 13}, {"escape", kEscapeKey}, {"space", 32}, {"tab", 9}, {"backspace", 8}, {"menu", 0x01000017},
    };
    return names;
}

// The order of the tests decides what an argument means. `5` is a single character and gives the
// code of that character, 53, while `05` falls through to the number test and gives 5. `A` is
// lowered to `a`, 97.
std::optional<KeyCode> keyCodeOf(std::string_view argument) {
    if (argument == "back") return kBackKey;
    if (const auto named = keyNames().find(argument); named != keyNames().end()) return named->second;
    // The cast is needed because isalnum and tolower are undefined for a negative char.
    if (argument.size() == 1 && std::isalnum(static_cast<unsigned char>(argument[0]))) {
        return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(argument[0])));
    }
    KeyCode code = 0;
    const auto [end, failure] = std::from_chars(argument.data(), argument.data() + argument.size(), code);
    // The whole argument must be used up: `12x` stops at the x and is refused, not read as 12.
    if (argument.empty() || failure != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
    return code;
}

// key back | key NAME | key N
bool pressKey(FakeLifecycle& app, std::string_view argument, std::string& error) {
    const auto code = keyCodeOf(argument);
    if (!code) {
        error =
            "expected back, a key name (enter, escape, space, tab, backspace, menu, a letter or digit) or a key code";
        return false;
    }
    app.raiseKeyDown(*code);
    return true;
}

// hand.PATH: a pointer resting on the clip's centre shows the hand.
std::optional<ScriptValue> readHand(MainTimeline& main, std::string_view path, std::string& error) {
    const HeadlessDriver driver(main.runtime());
    const Clip* clip = driver.find(path);
    if (!clip) {
        error = "no clip at " + std::string(path);
        return std::nullopt;
    }
    Point centre;
    // touchPointOf fills in either the point or the error, so its own message is passed on.
    if (!driver.touchPointOf(*clip, centre, error)) return std::nullopt;
    return ScriptValue::boolean(main.runtime().stage().handCursorAt(centre));
}

std::optional<ScriptValue> readEntry(const StoreEntries& disk, std::string_view key) {
    if (key.empty()) return ScriptValue::word(disk.empty() ? "empty" : "data");
    const auto found = disk.find(key);
    // A missing key answers none instead of failing, so a script can check that something was not
    // saved.
    if (found == disk.end()) return ScriptValue::word("none");
    return toScriptValue(found->second);
}

// disk, disk.NAME: what the saved game's store last wrote to its disk.
std::optional<ScriptValue> readDisk(const FakeServiceHandles& fakes, std::string_view key, std::string& error) {
    // The memory store is used when there is one; otherwise fileStore must be set, as it is used
    // without a check. Only the file can fail to be read, which leaves `disk` empty.
    const std::optional<StoreEntries> disk =
        fakes.store ? std::optional<StoreEntries>(fakes.store->onDisk()) : fakes.fileStore->readDisk();
    if (!disk) {
        error = "the store's file cannot be read";
        return std::nullopt;
    }
    return readEntry(*disk, key);
}

// goto N | goto LABEL: the main timeline jumps there as the game's own jumps do.
bool jumpTo(MainTimeline& main, std::string_view argument, std::string& error) {
    int number = 0;
    const auto [end, failure] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    // Only an argument that is a number to its last character counts as one: `12` is frame 12,
    // `12a` is a label. A number too large for int is also looked up as a label.
    const bool isNumber = failure == std::errc() && end == argument.data() + argument.size();
    const FrameRef frame = isNumber ? FrameRef(number) : FrameRef(std::string(argument));
    // The frame is resolved before the jump, so a wrong name leaves the main timeline where it
    // was.
    if (argument.empty() || !main.resolveFrame(frame)) {
        error = "the main timeline has no frame " + std::string(argument);
        return false;
    }
    main.gotoAndStop(frame);
    return true;
}

// Wraps a list in the optional that the other readers return.
std::optional<ScriptValue> texts(std::vector<std::string> values) { return ScriptValue::texts(values); }

void addFakeSubjects(ScriptRunner& runner, const FakesProvider& fakes) {
    // Registers a reader under a name. The provider and the reader are copied into the subject,
    // since these locals are gone by the time a script runs; the fakes are fetched anew on each
    // read.
    const auto read = [&runner, fakes](const char* name, auto reader) {
        runner.addSubject(
            name, [fakes, reader](std::string_view rest, std::string& error) { return reader(fakes(), rest, error); });
    };
    using Rest = std::string_view;
    using Error = std::string&;
    read("sounds",
         [](const FakeServiceHandles& f, Rest rest, Error error) { return readSounds(*f.sound, rest, error); });
    read("music", [](const FakeServiceHandles& f, Rest rest, Error error) { return readMusic(*f.sound, rest, error); });
    read("banner", [](const FakeServiceHandles& f, Rest, Error) { return readBanner(*f.ads); });
    read("ads", [](const FakeServiceHandles& f, Rest, Error) { return texts(f.ads->takeShown()); });
    read("adRequests", [](const FakeServiceHandles& f, Rest, Error) { return texts(f.ads->requests()); });
    read("rating", [](const FakeServiceHandles& f, Rest, Error) { return texts(f.rating->requests()); });
    read("urls", [](const FakeServiceHandles& f, Rest, Error) { return texts(f.links->takeOpened()); });
    read("app", [](const FakeServiceHandles& f, Rest rest, Error error) { return readApp(*f.lifecycle, rest, error); });
    read("keepawake", [](const FakeServiceHandles& f, Rest, Error) -> std::optional<ScriptValue> {
        return ScriptValue::boolean(f.lifecycle->keepAwake());
    });
    read("disk", [](const FakeServiceHandles& f, Rest key, Error error) { return readDisk(f, key, error); });
    addFullScreenSubjects(runner, fakes);
    // The same for commands: the action gets the fakes, the text after the name and the error to
    // fill in.
    const auto command = [&runner, fakes](const char* name, auto action) {
        runner.addCommand(name, [fakes, action](std::string_view argument, std::string& error) {
            return action(fakes(), argument, error);
        });
    };
    // For commands without an argument. `command` is held by reference only during registration;
    // the stored function keeps its own copy of the action. Extra text is refused before the
    // action runs.
    const auto plain = [&command](const char* name, auto action) {
        command(name, [action](const FakeServiceHandles& f, std::string_view argument, std::string& error) {
            if (!argument.empty()) {
                error = "takes nothing after it";
                return false;
            }
            action(f);
            return true;
        });
    };
    plain("activate", [](const FakeServiceHandles& f) { f.lifecycle->raiseActivate(); });
    plain("deactivate", [](const FakeServiceHandles& f) { f.lifecycle->raiseDeactivate(); });
    plain("launch", [](const FakeServiceHandles& f) { f.lifecycle->raiseLaunch(); });
    plain("quit", [](const FakeServiceHandles& f) { f.lifecycle->raiseExiting(); });
    // Clears the record of sounds and of ad requests, so later reads tell only what happened from
    // here on. The fakes for links, rating and the app are not touched.
    plain("forget", [](const FakeServiceHandles& f) {
        f.sound->clearRecord();
        f.ads->clearRequests();
    });
    command("key", [](const FakeServiceHandles& f, Rest argument, Error error) {
        return pressKey(*f.lifecycle, argument, error);
    });
    command("network", [](const FakeServiceHandles& f, Rest argument, Error error) {
        return setNetwork(*f.network, argument, error);
    });
    command("ad",
            [](const FakeServiceHandles& f, Rest argument, Error error) { return answerAd(*f.ads, argument, error); });
}

// give N: item N enters the bar as a pickup gives it; a counted item by its counted rule.
bool giveItem(MainTimeline& main, std::string_view argument, std::string& error) {
    int number = 0;
    const auto [end, failure] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    // Refuses empty text, trailing characters such as `7x`, and numbers that are not items, before
    // the inventory is touched.
    if (argument.empty() || failure != std::errc() || end != argument.data() + argument.size() ||
        !isItemNumber(number)) {
        error = "expected an item number from 1 to " + std::to_string(item::count);
        return false;
    }
    if (!main.inRooms()) {
        error = "items are given in the rooms only";
        return false;
    }
    // Counted items go through countedPickup and the others through subtakeInv, so a given item
    // follows the inventory's own rules for its sort.
    if (isCounted(number)) {
        main.inventory.countedPickup(number);
    } else {
        main.inventory.subtakeInv(number);
    }
    return true;
}

void addInventorySubjects(ScriptRunner& runner, const MainProvider& main) {
    // items and selected ignore anything written after their name.
    runner.addSubject("items", [main](std::string_view, std::string&) -> std::optional<ScriptValue> {
        return ScriptValue::numbers(main().inventory.items());
    });
    runner.addSubject("selected", [main](std::string_view, std::string&) -> std::optional<ScriptValue> {
        return ScriptValue::number(main().inventory.selectedItem());
    });
    runner.addCommand(
        "give", [main](std::string_view argument, std::string& error) { return giveItem(main(), argument, error); });
}

}  // namespace

void addShellSubjects(ScriptRunner& runner, const MainProvider& main, const FakesProvider& fakes) {
    runner.addSubject("root",
                      [main](std::string_view name, std::string& error) { return readRoot(main(), name, error); });
    runner.addSubject("hand",
                      [main](std::string_view path, std::string& error) { return readHand(main(), path, error); });
    runner.addCommand(
        "goto", [main](std::string_view argument, std::string& error) { return jumpTo(main(), argument, error); });
    addInventorySubjects(runner, main);
    // An empty provider means there are no fakes; their words are then not registered at all, so
    // none of them can call it.
    if (fakes) addFakeSubjects(runner, fakes);
}

}  // namespace tessera
