// Built with the AVX2 kernel's options for the object check: an aligned
// 256-bit store to the stack, as a compiler may emit for a spill, which the
// assembler must turn into an unaligned one.
void Avx2SpillProbe() {
    asm volatile("vmovdqa %%ymm0, -32(%%rsp)" ::: "memory");
}
