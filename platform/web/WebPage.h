#pragma once
// The page's side of the web host: what the C++ host asks of the browser, implemented in JavaScript
// (platform/web/zumbara_page.js, linked as a JS library). Strings are UTF-8, pixels RGBA bytes.
#include <cstdint>

extern "C" {
// The canvas's bitmap size (the game's frame) and its place in the page in CSS pixels.
void zb_page_canvas_size(int width, int height);
void zb_page_canvas_place(double x, double y, double width, double height);
// Copies a rectangle of an RGBA frame of that width and height into the canvas.
void zb_page_put(const uint32_t* rgba, int width, int height, int x, int y, int w, int h);
// Makes the writable folder durable (IndexedDB); the write completes after the call returns.
void zb_page_sync_storage();
// Offers a picture of the writable folder to the player: the share sheet where there is one, else a
// download. Returns 0 when the browser has neither.
int zb_page_share(const char* path, const char* fileName);
// Opens an address in a new tab; 0 when the browser refused (a blocked pop-up).
int zb_page_open_url(const char* url);
// Milliseconds of a steady clock.
double zb_page_now();

// Web Audio. Before the player's first touch the browser keeps audio off: calls then play nothing (the music
// asked for starts when audio is allowed).
void zb_audio_music(const char* path, int loop);
void zb_audio_music_stop();
void zb_audio_music_pause(int paused);
void zb_audio_music_volume(double volume);
int zb_audio_music_playing();
void zb_audio_effect(unsigned id, const char* path, int loop, double pitch, double pan, double gain);
void zb_audio_effect_stop(unsigned id);
// 0 stop all, 1 pause all, 2 resume all.
void zb_audio_effects(int what);
void zb_audio_effects_volume(double volume);
void zb_audio_shutdown();
}
