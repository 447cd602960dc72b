/* The second CPU's image: linked at its address 0, the boot stub first and the consumer
   loop right behind it, then whatever the loop calls, its constants and its few words of
   data. The flat binary made from this is exactly what the main CPU copies to address 0,
   so nothing may need start-up code: no zero-initialised section outside the image.
   MOX_DUALCORE_940_BASE, where the dual-core memory starts, comes from the build (--defsym),
   which reads it from the mailbox header. */
ENTRY(MOX_Arm940T_Vectors)

SECTIONS
{
    . = 0;
    .image :
    {
        KEEP(*(.text.boot))
        MOX_Arm940T_BootEnd = .;
        KEEP(*(.text.MOX_Arm940T_Serve))
        *(.text .text.*)
        *(.rodata .rodata.*)
        *(.data .data.*)
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
    }

    /DISCARD/ : { *(.ARM.exidx* .ARM.extab* .init_array* .fini_array* .comment) }
}

ASSERT(MOX_Arm940T_Serve == MOX_Arm940T_BootEnd, "the consumer loop must follow the boot stub")
ASSERT(SIZEOF(.image) < MOX_DUALCORE_940_BASE - 0x10000,
       "the image must leave 64 KiB for the stack below the dual-core memory")
