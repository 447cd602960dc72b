@ Boot stub of the second CPU's image: the first bytes at its address 0.
@
@ Every exception vector loads the program counter from the word at 0x34, so any exception
@ (an undefined instruction, an abort) restarts the program here: a fresh stack, the
@ protection unit and caches set up again, then the consumer loop, which finds the mailbox
@ as it was left.
@
@ Memory as this CPU sees it: its image and stack below MOX_DUALCORE_940_BASE (which the
@ build defines from the mailbox header); the mailbox, ring and job block in the 8 KiB
@ from there (protection region 1: neither cached nor write-buffered, so both CPUs see
@ every mailbox word in order); everything else, including its tables, pictures and video
@ memory from 0x800000, in region 0 (cached, write-buffered).

        .syntax unified
        .arm
        .section .text.boot, "ax", %progbits
        .global MOX_Arm940T_Vectors

MOX_Arm940T_Vectors:
        @ Reset, undefined instruction, software interrupt, prefetch abort, data abort,
        @ reserved, IRQ, FIQ.
        .rept 8
        ldr     pc, s_ulResetAddress
        .endr

reset:                                  @ 0x20
        ldr     sp, s_ulStackTop
        ldr     r1, s_ulMarkerHigh
        ldr     r0, s_ulMarkerLow
        stmfd   sp!, {r0, r1}           @ [top - 4] = 0xDEADBEEF, [top - 8] = 0x1EE7FACE
        b       setup

        .if . - MOX_Arm940T_Vectors != 0x34
        .error "the vectors' target word must sit at 0x34"
        .endif
s_ulResetAddress: .word reset           @ 0x34
s_ulStackTop:     .word MOX_DUALCORE_940_BASE - 4    @ 0x38
s_ulMarkerHigh:   .word 0xDEADBEEF      @ 0x3C
s_ulMarkerLow:    .word 0x1EE7FACE      @ 0x40
s_ulRegion1:      .word MOX_DUALCORE_940_BASE | 0x19 @ 0x44: 8 KiB (size code 12), enabled

setup:                                  @ 0x48
        @ Both caches may hold lines of an earlier image or of the program an exception
        @ interrupted: drop them before the caches are (re)enabled.
        mov     r0, #0
        mcr     p15, 0, r0, c7, c5, 0   @ invalidate the instruction cache
        mcr     p15, 0, r0, c7, c6, 0   @ invalidate the data cache

        @ Region 0: base 0, 4 GiB, enabled; region 1 takes precedence over it.
        mov     r0, #0x3F
        mcr     p15, 0, r0, c6, c0, 0   @ data
        mcr     p15, 0, r0, c6, c0, 1   @ instructions
        ldr     r0, s_ulRegion1
        mcr     p15, 0, r0, c6, c1, 0
        mcr     p15, 0, r0, c6, c1, 1

        @ Region 0 cached and write-buffered, region 1 neither.
        mov     r0, #1
        mcr     p15, 0, r0, c2, c0, 0   @ data cacheable
        mcr     p15, 0, r0, c2, c0, 1   @ instructions cacheable
        mcr     p15, 0, r0, c3, c0, 0   @ write buffer

        @ Full access to regions 0 and 1.
        mov     r0, #0xF
        mcr     p15, 0, r0, c5, c0, 0   @ data
        mcr     p15, 0, r0, c5, c0, 1   @ instructions

        @ Protection unit, data cache and instruction cache on, asynchronous clocking;
        @ the other control bits are kept.
        mrc     p15, 0, r0, c1, c0, 0
        orr     r0, r0, #0x00000005
        orr     r0, r0, #0x00001000
        orr     r0, r0, #0xC0000000
        mcr     p15, 0, r0, c1, c0, 0

        @ Falls straight into the consumer loop, which the link places right here.
