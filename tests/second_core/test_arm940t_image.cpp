// The second CPU's image run in an ARM emulator on the simulated handheld: the handheld
// backend loads it and drives the mailbox exactly as the handheld program does, and the
// emulated ARM940T sees the simulated console's memory as that CPU does (its own memory
// with the image from address 0, the dual-core memory from 0x100000, video memory from
// 0x800000). It runs only while the dual-CPU registers release it and its clock runs.
// Coprocessor 15 (protection unit, caches) is modelled here: each access is recorded and
// stepped over.
#include <unicorn/unicorn.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "arm940t_image.h"
#include "gp2x_fixture.h"
#include "main940t.h"

namespace {
constexpr uint32_t kMemSize = 0x600000;  // image, stack and dual-core memory
constexpr uint32_t kDualBase = 0x100000;
constexpr uint32_t kVideoBase = 0x800000;
constexpr uint32_t kDualCtrl940 = 0x3B48, kClockEnables = 0x0904;
constexpr uint32_t kStackTop = 0x000FFFFC;
constexpr uint32_t kHeader = kDualBase + MOX_DUALCORE_HDR_OFFSET;
// The header's eight 32-bit words, in order.
enum { kWriteIdx, kReadIdx, kPending, kCapacity, kSent, kProcessed };
constexpr uint32_t kControlAtReset = 0x78;  // the ARM940T's should-be-one bits
constexpr uint32_t kUndefinedInstruction = 0xE7F000F0;
constexpr uint32_t kArmUndefMode = 0x1B;
constexpr uint64_t kJobLimit = 50000000;  // instructions; a job takes far fewer

struct Cp15Write {
    uint32_t crn, crm, opc2, value;
    bool operator==(const Cp15Write& o) const {
        return crn == o.crn && crm == o.crm && opc2 == o.opc2 && value == o.value;
    }
};

std::ostream& operator<<(std::ostream& os, const Cp15Write& w) {
    return os << "c" << w.crn << ",c" << w.crm << "," << w.opc2 << " = 0x" << std::hex
              << w.value << std::dec;
}

// What the boot stub must leave in coprocessor 15, in this order: both caches dropped,
// regions 0 and 1 for data and instructions, cacheable and write-buffer bits, access
// permissions, then the control register with the protection unit, both caches and
// asynchronous clocking switched on.
const std::vector<Cp15Write> kBootSetup = {
    {7, 5, 0, 0},           {7, 6, 0, 0},
    {6, 0, 0, 0x3F},        {6, 0, 1, 0x3F},
    {6, 1, 0, 0x00100019},  {6, 1, 1, 0x00100019},
    {2, 0, 0, 1},           {2, 0, 1, 1},          {3, 0, 0, 1},
    {5, 0, 0, 0xF},         {5, 0, 1, 0xF},
    {1, 0, 0, kControlAtReset | 0xC0001005},
};

class Arm940TImage : public Gp2xSim {
  protected:
    uc_engine* uc = nullptr;
    uint8_t* pMem = nullptr;    // the second CPU's memory of the simulated console
    uint8_t* pVideo = nullptr;  // its video memory

    std::vector<Cp15Write> cp15;         // coprocessor 15 writes, in order
    uint32_t ulSpAtControlWrite = 0;     // stack pointer when the set-up ends
    uint32_t ulControl = kControlAtReset;
    uint64_t ullSteps = 0;               // instructions executed
    uint64_t ullSharedWrites = 0;        // writes to dual-core or video memory
    uint64_t ullHeaderReads = 0;
    int nUndefined = 0;                  // undefined-instruction exceptions taken

    void SetUp() override {
        Gp2xSim::SetUp();
        pMem = MOX_GP2XSim_SecondCpuMemory();
        pVideo = MOX_GP2XSim_VideoMemory();
        std::memset(pVideo, 0xCD, MOX_VIDEO_MEM_SIZE);
        ASSERT_EQ(uc_open(UC_ARCH_ARM, UC_MODE_ARM, &uc), UC_ERR_OK);
        // The nearest model the emulator has: an ARMv5 core with a protection unit.
        ASSERT_EQ(uc_ctl_set_cpu_model(uc, UC_CPU_ARM_946), UC_ERR_OK);
        ASSERT_EQ(uc_mem_map_ptr(uc, 0, kMemSize, UC_PROT_ALL, pMem), UC_ERR_OK);
        ASSERT_EQ(uc_mem_map_ptr(uc, kVideoBase, MOX_VIDEO_MEM_SIZE, UC_PROT_ALL, pVideo),
                  UC_ERR_OK);
        uc_hook h;
        ASSERT_EQ(uc_hook_add(uc, &h, UC_HOOK_CODE, (void*)OnCode, this, 0, kDualBase - 1),
                  UC_ERR_OK);
        ASSERT_EQ(uc_hook_add(uc, &h, UC_HOOK_MEM_WRITE, (void*)OnWrite, this, kDualBase,
                              kVideoBase + MOX_VIDEO_MEM_SIZE - 1),
                  UC_ERR_OK);
        ASSERT_EQ(uc_hook_add(uc, &h, UC_HOOK_MEM_READ, (void*)OnHeaderRead, this, kHeader,
                              kHeader + 31),
                  UC_ERR_OK);
        ASSERT_EQ(uc_hook_add(uc, &h, UC_HOOK_INSN_INVALID, (void*)OnUndefined, this, 1, 0),
                  UC_ERR_OK);
        FillTablesAndPictures();
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    void TearDown() override {
        uc_close(uc);
        Gp2xSim::TearDown();
    }

    // The handheld program's start of the second core, which always begins from reset:
    // supervisor mode, interrupts off, at address 0.
    void Start() {
        ASSERT_EQ(MOX_DualCoreStart(g_uc940TImage, g_ul940TImageSize), MOX_OK);
        SetCpuReg(UC_ARM_REG_CPSR, 0xD3);
        SetCpuReg(UC_ARM_REG_PC, 0);
    }

    uint32_t CpuReg(int reg) {
        uint32_t v = 0;
        uc_reg_read(uc, reg, &v);
        return v;
    }
    void SetCpuReg(int reg, uint32_t v) { uc_reg_write(uc, reg, &v); }

    uint32_t& Word(uint32_t a) { return *reinterpret_cast<uint32_t*>(pMem + a); }
    uint32_t& Hdr(int word) { return Word(kHeader + 4 * word); }
    MOX_OSDSpriteJob& Job() {
        return *reinterpret_cast<MOX_OSDSpriteJob*>(pMem + kDualBase + MOX_DUALCORE_JOB_OFFSET);
    }
    std::vector<uint8_t> Dual() const {
        return std::vector<uint8_t>(pMem + kDualBase, pMem + kMemSize);
    }
    std::vector<uint8_t> Video() const {
        return std::vector<uint8_t>(pVideo, pVideo + MOX_VIDEO_MEM_SIZE);
    }

    void FillTablesAndPictures() {
        auto* pnSin = reinterpret_cast<int32_t*>(pMem + kDualBase + MOX_DUALCORE_SIN_OFFSET);
        auto* pnCos = reinterpret_cast<int32_t*>(pMem + kDualBase + MOX_DUALCORE_COS_OFFSET);
        for (int i = 0; i < 4096; ++i) {
            pnSin[i] = int32_t(std::lround(32768 + 32768 * std::sin(2 * M_PI * i / 4096)));
            pnCos[i] = int32_t(std::lround(32768 + 32768 * std::cos(2 * M_PI * i / 4096)));
        }
        uint8_t* pFrames = pMem + kDualBase + MOX_DUALCORE_SPRITE_OFFSET;
        for (int i = 0; i < 6 * 24 * 16; ++i)
            pFrames[i] = uint8_t((i * 37 + i / 24) % 5 == 0 ? 0 : 1 + (i * 13) % 251);
    }

    static void Send(uintptr_t ulCmd) {
        ASSERT_EQ(MOX_DualCoreSendCmd(reinterpret_cast<void*>(ulCmd)), MOX_OK);
    }

    // Runs the second CPU for ullCount more instructions, fewer when a command finishes
    // first, none while the dual-CPU control holds it in reset or its clock is off. The
    // emulator returns early after a hook has taken an exception, so it is started again
    // from there.
    uc_err Run(uint64_t ullCount) {
        if ((Reg(kDualCtrl940) & 0x80) || !(Reg(kClockEnables) & 1)) return UC_ERR_OK;
        const uint64_t ullEnd = ullSteps + ullCount;
        bStopped = false;
        while (ullSteps < ullEnd && !bStopped) {
            const uint64_t ullBefore = ullSteps;
            const uc_err err =
                uc_emu_start(uc, CpuReg(UC_ARM_REG_PC), 0xFFFFFFFF, 0, ullEnd - ullSteps);
            if (err != UC_ERR_OK) return err;
            if (ullSteps == ullBefore && !bStopped) return UC_ERR_EXCEPTION;  // stuck
        }
        return UC_ERR_OK;
    }

    // Runs until the second CPU has finished a command: it counts it, then refreshes
    // ulPending last. Returns the instructions that took.
    uint64_t RunCommand() {
        const uint32_t ulDone = Hdr(kProcessed);
        bStopOnFinish = true;
        ullSteps = 0;
        EXPECT_EQ(Run(kJobLimit), UC_ERR_OK);
        bStopOnFinish = false;
        EXPECT_EQ(Hdr(kProcessed), ulDone + 1) << "no command finished";
        return ullSteps;
    }

    // Boots from reset and polls for a while.
    void Boot() {
        ASSERT_EQ(Run(20000), UC_ERR_OK);
        ASSERT_EQ(cp15, kBootSetup);
    }

    static unsigned long Sent() {
        unsigned long n = ~0ul;
        MOX_DualCoreGetSendCmdCount(&n);
        return n;
    }
    static unsigned long Processed() {
        unsigned long n = ~0ul;
        MOX_DualCoreGetCmdProcessedCount(&n);
        return n;
    }

  private:
    bool bStopOnFinish = false;
    bool bFinished = false;  // ulPending was written: stop before the next step
    bool bStopped = false;

    static void OnCode(uc_engine* uc, uint64_t ullAddress, uint32_t, void* pUser) {
        auto* self = static_cast<Arm940TImage*>(pUser);
        if (self->bFinished) {
            self->bFinished = false;
            self->bStopped = true;
            uc_emu_stop(uc);
            return;
        }
        ++self->ullSteps;
        const uint32_t ulInsn = self->Word(uint32_t(ullAddress));
        // MCR or MRC of coprocessor 15, always unconditional in this image.
        if ((ulInsn & 0x0F000F10) != 0x0E000F10) return;
        EXPECT_EQ(ulInsn >> 28, 0xEu) << "conditional coprocessor access at " << ullAddress;
        const uint32_t crn = (ulInsn >> 16) & 15, crm = ulInsn & 15, opc2 = (ulInsn >> 5) & 7;
        const int nRd = UC_ARM_REG_R0 + int((ulInsn >> 12) & 15);
        if (ulInsn & (1u << 20)) {
            EXPECT_EQ(crn, 1u) << "only the control register is read";
            self->SetCpuReg(nRd, self->ulControl);
        } else {
            const uint32_t ulValue = self->CpuReg(nRd);
            self->cp15.push_back({crn, crm, opc2, ulValue});
            if (crn == 1) {
                self->ulControl = ulValue;
                self->ulSpAtControlWrite = self->CpuReg(UC_ARM_REG_SP);
            }
        }
        self->SetCpuReg(UC_ARM_REG_PC, uint32_t(ullAddress) + 4);
    }

    static void OnWrite(uc_engine*, uc_mem_type, uint64_t ullAddress, int, int64_t,
                        void* pUser) {
        auto* self = static_cast<Arm940TImage*>(pUser);
        ++self->ullSharedWrites;
        if (self->bStopOnFinish && ullAddress == kHeader + 4 * kPending)
            self->bFinished = true;
    }

    static void OnHeaderRead(uc_engine*, uc_mem_type, uint64_t, int, int64_t, void* pUser) {
        ++static_cast<Arm940TImage*>(pUser)->ullHeaderReads;
    }

    // The emulator hands undefined instructions to the test; take the exception as the
    // ARM does: undefined mode with interrupts off, the return address in its link
    // register, then vector 4.
    static bool OnUndefined(uc_engine*, void* pUser) {
        auto* self = static_cast<Arm940TImage*>(pUser);
        ++self->nUndefined;
        const uint32_t ulPc = self->CpuReg(UC_ARM_REG_PC);
        const uint32_t ulCpsr = self->CpuReg(UC_ARM_REG_CPSR);
        self->SetCpuReg(UC_ARM_REG_CPSR, (ulCpsr & ~0x3Fu) | 0x80 | kArmUndefMode);
        self->SetCpuReg(UC_ARM_REG_SPSR, ulCpsr);
        self->SetCpuReg(UC_ARM_REG_LR, ulPc + 4);
        self->SetCpuReg(UC_ARM_REG_PC, 0x04);
        return true;
    }
};

TEST_F(Arm940TImage, EveryVectorEntersTheResetHandler) {
    for (uint32_t v = 0; v < 8; ++v) {
        SetCpuReg(UC_ARM_REG_PC, 4 * v);
        ASSERT_EQ(Run(1), UC_ERR_OK);
        EXPECT_EQ(CpuReg(UC_ARM_REG_PC), 0x20u) << "vector " << v;
    }
    EXPECT_EQ(Word(0x34), 0x20u);
    EXPECT_EQ(Word(0x38), kStackTop);
}

TEST_F(Arm940TImage, BootPushesMarkersSetsUpProtectionAndCachesThenPolls) {
    Boot();
    EXPECT_EQ(Word(kStackTop - 4), 0xDEADBEEFu);
    EXPECT_EQ(Word(kStackTop - 8), 0x1EE7FACEu);
    EXPECT_EQ(ulSpAtControlWrite, kStackTop - 8);

    // Nothing queued: the loop reads the header and writes nothing shared.
    ullSharedWrites = ullHeaderReads = 0;
    ASSERT_EQ(Run(20000), UC_ERR_OK);
    EXPECT_EQ(ullSharedWrites, 0u);
    EXPECT_GT(ullHeaderReads, 1000u);
    EXPECT_LT(CpuReg(UC_ARM_REG_PC), g_ul940TImageSize);
    EXPECT_EQ(Job().ulDone, 0u);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Processed(), 0u);
    EXPECT_EQ(Hdr(kPending), 0u);
}

TEST_F(Arm940TImage, NullCommandsDrawWhatTheDesktopProgramDraws) {
    const MOX_OSDSpriteJob jobs[] = {
        {0, 320, 240, 1, 24, 16, 1234, 40, 0, 77},
        {0, 320, 240, 7, 24, 16, -3000, 40, 1, 77},  // 16-bit, any other buffer: the third
    };
    Boot();
    unsigned long ulSent = 0;
    for (const MOX_OSDSpriteJob& job : jobs) {
        Job() = job;
        // The same job on the host, from the same memory.
        const std::vector<uint8_t> videoBefore = Video();
        std::vector<uint8_t> hostDual = Dual(), hostVideo = videoBefore;
        g_ul940DualCoreBase = reinterpret_cast<uintptr_t>(hostDual.data());
        g_ul940VideoBase = reinterpret_cast<uintptr_t>(hostVideo.data());
        MOX_Arm940T_Main(nullptr);

        cp15.clear();
        Send(0);
        ++ulSent;
        EXPECT_EQ(Hdr(kPending), 1u);
        const uint64_t ullSteps = RunCommand();
        EXPECT_EQ(Job().ulDone, 1u);
        EXPECT_EQ(Sent(), ulSent);
        EXPECT_EQ(Processed(), ulSent);
        EXPECT_EQ(Hdr(kPending), 0u);
        EXPECT_EQ(Hdr(kReadIdx), ulSent);
        EXPECT_EQ(MOX_WaitArm940T(), MOX_OK);
        const std::vector<uint8_t> video = Video(), dual = Dual();
        EXPECT_FALSE(video == videoBefore) << "wide " << job.ulWide;
        EXPECT_TRUE(video == hostVideo) << "wide " << job.ulWide;
        EXPECT_TRUE(std::equal(dual.begin() + MOX_DUALCORE_JOB_OFFSET, dual.end(),
                               hostDual.begin() + MOX_DUALCORE_JOB_OFFSET));
        // The pixels leave the data cache (each line cleaned, then the write buffer
        // drained) before the job is reported done.
        ASSERT_EQ(cp15.size(), 4u * 64 + 1);
        EXPECT_EQ(cp15[1], (Cp15Write{7, 10, 2, 1u << 26}));
        EXPECT_EQ(cp15.back(), (Cp15Write{7, 10, 4, 0}));

        std::printf("[ image    ] %lu bytes; one sprite job (%ux%u, %s, %u sprites of %ux%u): "
                    "%llu instructions\n",
                    g_ul940TImageSize, job.ulDstWidth, job.ulDstHeight,
                    job.ulWide ? "16-bit" : "8-bit", job.ulSpriteCount, job.ulSpriteWidth,
                    job.ulSpriteHeight, static_cast<unsigned long long>(ullSteps));
    }
}

TEST_F(Arm940TImage, OtherCommandsOnlySetDone) {
    Job() = MOX_OSDSpriteJob{0, 320, 240, 0, 24, 16, 0, 5, 0, 0};
    const std::vector<uint8_t> videoBefore = Video();
    Boot();
    Send(0x1234);
    RunCommand();
    EXPECT_EQ(Job().ulDone, 1u);
    EXPECT_EQ(Hdr(kReadIdx), 1u);
    EXPECT_TRUE(Video() == videoBefore);
}

TEST_F(Arm940TImage, UndefinedInstructionRestartsTheBootStubAndLeavesTheMailbox) {
    Boot();
    Send(0x1234);
    RunCommand();
    const std::vector<uint8_t> dualBefore = Dual(), videoBefore = Video();
    Word(kStackTop - 4) = Word(kStackTop - 8) = 0;
    cp15.clear();
    ullSharedWrites = 0;

    // A stray jump onto an undefined instruction.
    Word(0x80000) = kUndefinedInstruction;
    SetCpuReg(UC_ARM_REG_PC, 0x80000);
    ASSERT_EQ(Run(20000), UC_ERR_OK);

    EXPECT_EQ(nUndefined, 1);
    EXPECT_EQ(cp15, kBootSetup);
    EXPECT_EQ(Word(kStackTop - 4), 0xDEADBEEFu);
    EXPECT_EQ(Word(kStackTop - 8), 0x1EE7FACEu);
    EXPECT_EQ(ulSpAtControlWrite, kStackTop - 8);
    EXPECT_EQ(ullSharedWrites, 0u);
    EXPECT_TRUE(Dual() == dualBefore);
    EXPECT_TRUE(Video() == videoBefore);

    // Polling again: the next command is served.
    Send(0x5678);
    RunCommand();
    EXPECT_EQ(Hdr(kReadIdx), 2u);
}

// Pause stops the clock with the command still queued; Stop holds the CPU in reset, and
// Pause(0) does not release it; Start again reloads the image and clears the mailbox.
TEST_F(Arm940TImage, PauseStopAndStartAgainThroughTheControlRegisters) {
    Boot();
    MOX_DualCorePause(1);
    Send(0x1234);
    ASSERT_EQ(Run(100000), UC_ERR_OK);
    EXPECT_EQ(Processed(), 0u);
    MOX_DualCorePause(0);
    RunCommand();
    EXPECT_EQ(Processed(), 1u);

    MOX_DualCoreStop();
    MOX_DualCorePause(0);
    Send(0x5678);
    const uint64_t ullBefore = ullSteps;
    ASSERT_EQ(Run(100000), UC_ERR_OK);
    EXPECT_EQ(ullSteps, ullBefore);
    EXPECT_EQ(Processed(), 1u);

    Word(0x40) = 0;  // the old image's second marker word
    cp15.clear();
    Start();
    EXPECT_EQ(Word(0x40), 0x1EE7FACEu);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Processed(), 0u);
    EXPECT_EQ(Hdr(kWriteIdx), 0u);
    Boot();
    Send(0x9ABC);
    RunCommand();
    EXPECT_EQ(Processed(), 1u);
}
}  // namespace
