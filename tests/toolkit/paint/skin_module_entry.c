/* The test skin module holds pictures only; this is its one symbol. */
__declspec(dllexport) int SkinTestModuleVersion(void) { return 1; }
