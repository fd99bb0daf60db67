// An engine core file that asks which platform it is built for: the check must refuse it.
#ifdef __EMSCRIPTEN__
#endif
