// A file of the game that asks which platform it is built for: the check must refuse it
// (the build picks a browser-only file instead).
#if defined(__EMSCRIPTEN__)
#endif
