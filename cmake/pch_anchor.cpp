// Compiles the shared precompiled headers; holds no code of its own.
