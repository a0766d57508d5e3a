#pragma once

// The page's side of the web services (web_services.js). Texts that come back
// are allocated with malloc and freed by the caller (see takeText).

#include <string>

extern "C" {
char* tessera_js_store_load();
int tessera_js_store_save(const char* rowsJson);
void tessera_js_store_keep_aside(const char* reason);
int tessera_js_store_clear();
void tessera_js_sound_add(const char* name, const short* samples, int count, int sampleRate);
int tessera_js_sound_play(const char* name, int loops);
void tessera_js_sound_stop_all();
int tessera_js_online();
void tessera_js_open_link(const char* url);
char* tessera_js_picture_sizes();
char* tessera_js_read_xml(const char* xml);
void* tessera_js_picture_alpha(const char* path, int width, int height, int x, int y, int w, int h);
}

namespace tessera {

// Copies a text the page allocated and frees it; empty for none.
std::string takeText(char* text);

}  // namespace tessera
