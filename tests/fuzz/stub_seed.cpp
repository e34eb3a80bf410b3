// The seeds of fuzz_stub_length: this file is built at build time, without the C library, into
// tiny ELF executables (32-bit and 64-bit, packed and page-aligned, with and without symbols).
char counter[64];  // .bss: a section that holds no bytes of the file

extern "C" void _start() {
  for (;;) ++counter[0];
}
