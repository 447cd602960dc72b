/* A qemu TCG plugin that counts the main CPU's own work per displayed frame of the
 * handheld program: instructions by class, loads and stores, uncached video accesses,
 * register accesses, blitter bytes and system calls, with the caches and TLBs of an
 * ARM920T modelled on every access. Work is attributed by the dynamic extent of function
 * calls to categories (each part's Paint, the overlay, the buttons, the driver, libmikmod,
 * system-call wrappers; the simulated hardware and the frame wait apart), given by the
 * map file the benchmark writes from the program's symbols:
 *   C n name          category n (0 is the driver, the one outside every extent)
 *   K n kind          kind of category n: work, wait, sim (not counted), regs (one
 *                     register access each), blitter (bytes written), devcall (one
 *                     system call each on the device)
 *   R addr n          a call of addr starts an extent of category n
 *   F addr size       one function (its index is its line's order among the F lines)
 *   V addr size       uncached memory (the video memory mapping)
 * Output (out=FILE): for every frame (closed on each entry into a wait extent) one line
 * per category with work, "W frame cat counters...", and at the end "H cat fn insns"
 * lines, the instructions of every function inside the extents of category cat. Cycle costs are applied by the report, not here. */
#include <inttypes.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qemu-plugin.h>

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

/* Counters of one category in one frame. The instruction classes follow the ARM9TDMI's
 * cycle timings, which the report turns into cycles. */
enum {
    N_INSN, N_ALU, N_ALU_SHIFT_REG, N_MUL, N_MUL_LONG, N_LOAD, N_STORE, N_LDM, N_STM,
    N_MULTI_REGS, N_BRANCH, N_PC_WRITE, N_TAKEN, N_SWI, N_OTHER,
    N_LOADS, N_STORES, N_UNCACHED_LOADS, N_UNCACHED_STORES, N_DFILLS, N_DWRITEBACKS,
    N_STORE_MISSES, N_IFILLS, N_DTLB_MISSES, N_ITLB_MISSES, N_REG_ACCESSES, N_BLIT_BYTES,
    N_SYSCALLS, N_COUNTERS
};
static const char *const kCounterNames[N_COUNTERS] = {
    "insn", "alu", "alu_shift_reg", "mul", "mul_long", "load", "store", "ldm", "stm",
    "multi_regs", "branch", "pc_write", "taken", "swi", "other",
    "loads", "stores", "uncached_loads", "uncached_stores", "dfills", "dwritebacks",
    "store_misses", "ifills", "dtlb_misses", "itlb_misses", "reg_accesses", "blit_bytes",
    "syscalls"};
/* The per-class counters a translation block adds on every execution. */
#define N_STATIC (N_OTHER + 1)

enum { KIND_WORK, KIND_WAIT, KIND_SIM, KIND_REGS, KIND_BLITTER, KIND_DEVCALL };
#define MAX_CATS 32

static int s_nCats = 1;
static char s_catNames[MAX_CATS][48] = {"driver"};
static int s_catKind[MAX_CATS];

struct Root {
    uint64_t addr;
    int cat;
};
static struct Root *s_roots;
static size_t s_nRoots;

struct Func {
    uint64_t addr, size;
};
static struct Func *s_funcs;
static size_t s_nFuncs;

struct Range {
    uint64_t addr, size;
};
static struct Range s_uncached[4];
static int s_nUncached;

/* What translation found out about one block. */
struct Block {
    uint64_t vaddr, end;  /* end: address after the last instruction */
    uint64_t ret;         /* return address when the block ends in a call */
    bool bCall;
    int root;             /* category whose extent a call of vaddr starts, or -1 */
    int fn;               /* function holding vaddr, or -1 */
    uint16_t counts[N_STATIC];
};

/* The shadow call stack: one entry per taken call, with the category its extent runs in
 * and the working category that simulated hardware inside it is charged to. */
struct Frame {
    uint64_t ret;
    int cat, owner;
};
#define STACK_MAX 4096
static struct Frame s_stack[STACK_MAX];
static int s_sp = 1;  /* s_stack[0] is the driver, never popped */

static const struct Block *s_prev;
static uint64_t s_counts[MAX_CATS][N_COUNTERS];
static uint64_t s_frame;
static FILE *s_out;

/* Instructions per category and function over the run: [cat][fn]. */
static uint64_t *s_catFn;

/* ---- cache and TLB model ---------------------------------------------------------- */
/* ARM920T: 16 KiB instruction and data caches, 64-way, 32-byte lines (8 sets), round-robin
 * replacement; the data cache is write-back and allocates on read misses only. The TLBs
 * hold 64 entries each, fully associative, for 4 KiB pages. */
#define WAYS 64
#define SETS 8
struct Cache {
    uint32_t tag[SETS][WAYS];
    bool valid[SETS][WAYS], dirty[SETS][WAYS];
    int next[SETS];
    uint32_t lastLine;
    int lastSet, lastWay;
};
static struct Cache s_icache, s_dcache;

struct Tlb {
    uint32_t page[64];
    bool valid[64];
    int next;
    uint32_t last;
    bool lastValid;
};
static struct Tlb s_itlb, s_dtlb;

static bool TlbHit(struct Tlb *t, uint64_t addr) {
    const uint32_t page = (uint32_t)(addr >> 12);
    if (t->lastValid && t->last == page) return true;
    t->last = page;
    t->lastValid = true;
    for (int i = 0; i < 64; ++i)
        if (t->valid[i] && t->page[i] == page) return true;
    t->page[t->next] = page;
    t->valid[t->next] = true;
    t->next = (t->next + 1) & 63;
    return false;
}

/* Looks a line up; on a miss with bAllocate, puts it in (returns 2 when a dirty line was
 * evicted). 1 hit, 0 miss, 2 miss with a write-back. */
static int CacheAccess(struct Cache *c, uint64_t addr, bool bAllocate, bool bDirty) {
    const uint32_t line = (uint32_t)(addr >> 5);
    const int set = (int)(line & (SETS - 1));
    if (c->lastSet >= 0 && c->lastLine == line) {
        c->dirty[set][c->lastWay] |= bDirty;
        return 1;
    }
    for (int w = 0; w < WAYS; ++w) {
        if (c->valid[set][w] && c->tag[set][w] == line) {
            c->dirty[set][w] |= bDirty;
            c->lastLine = line, c->lastSet = set, c->lastWay = w;
            return 1;
        }
    }
    if (!bAllocate) return 0;
    const int w = c->next[set];
    c->next[set] = (w + 1) & (WAYS - 1);
    const int r = c->valid[set][w] && c->dirty[set][w] ? 2 : 0;
    c->tag[set][w] = line;
    c->valid[set][w] = true;
    c->dirty[set][w] = bDirty;
    c->lastLine = line, c->lastSet = set, c->lastWay = w;
    return r;
}

/* ---- decoding --------------------------------------------------------------------- */
static int PopCount16(uint32_t v) { return __builtin_popcount(v & 0xFFFF); }

/* Adds one ARM instruction's classes to b; true when it may change the program counter. */
static void Classify(uint32_t w, struct Block *b) {
    uint16_t *n = b->counts;
    ++n[N_INSN];
    const uint32_t cond = w >> 28;
    if (cond == 0xF) { ++n[N_OTHER]; return; }
    const uint32_t rd = (w >> 12) & 15;
    switch ((w >> 25) & 7) {
    case 0:
        if ((w & 0x0FC000F0) == 0x00000090) { ++n[N_MUL]; return; }
        if ((w & 0x0F8000F0) == 0x00800090) { ++n[N_MUL_LONG]; return; }
        if ((w & 0x0FB00FF0) == 0x01000090) { ++n[N_LOAD]; ++n[N_STORE]; return; }
        if ((w & 0x0FFFFFF0) == 0x012FFF10) { ++n[N_BRANCH]; return; }
        if ((w & 0x90) == 0x90) {  /* halfword and signed byte transfers */
            if (w & (1u << 20)) { ++n[N_LOAD]; if (rd == 15) ++n[N_PC_WRITE]; }
            else ++n[N_STORE];
            return;
        }
        if ((w & 0x01900000) == 0x01000000) { ++n[N_OTHER]; return; }  /* MRS, MSR */
        if (w & 0x10) ++n[N_ALU_SHIFT_REG]; else ++n[N_ALU];
        if (rd == 15 && ((w >> 23) & 3) != 2) ++n[N_PC_WRITE];
        return;
    case 1:
        if ((w & 0x01900000) == 0x01000000) { ++n[N_OTHER]; return; }
        ++n[N_ALU];
        if (rd == 15 && ((w >> 23) & 3) != 2) ++n[N_PC_WRITE];
        return;
    case 2:
    case 3:
        if (w & (1u << 20)) { ++n[N_LOAD]; if (rd == 15) ++n[N_PC_WRITE]; }
        else ++n[N_STORE];
        return;
    case 4:
        n[N_MULTI_REGS] = (uint16_t)(n[N_MULTI_REGS] + PopCount16(w));
        if (w & (1u << 20)) { ++n[N_LDM]; if (w & 0x8000) ++n[N_PC_WRITE]; }
        else ++n[N_STM];
        return;
    case 5: ++n[N_BRANCH]; return;
    case 7: if (w & (1u << 24)) { ++n[N_SWI]; return; } /* fall through */
    default: ++n[N_OTHER]; return;
    }
}

static bool IsCallSetup(uint32_t w) { return (w & 0x0FFFFFFF) == 0x01A0E00F; } /* mov lr, pc */
static bool IsBranchLink(uint32_t w) { return (w >> 28) != 0xF && ((w >> 24) & 15) == 0xB; }

static int FindFunc(uint64_t addr) {
    size_t lo = 0, hi = s_nFuncs;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (s_funcs[mid].addr <= addr) lo = mid + 1; else hi = mid;
    }
    if (lo == 0) return -1;
    const struct Func *f = &s_funcs[lo - 1];
    return addr < f->addr + (f->size ? f->size : 4) ? (int)(lo - 1) : -1;
}

static int FindRoot(uint64_t addr) {
    for (size_t i = 0; i < s_nRoots; ++i)
        if (s_roots[i].addr == addr) return s_roots[i].cat;
    return -1;
}

static bool IsUncached(uint64_t addr) {
    for (int i = 0; i < s_nUncached; ++i)
        if (addr - s_uncached[i].addr < s_uncached[i].size) return true;
    return false;
}

/* ---- execution -------------------------------------------------------------------- */
static int CurCat(void) { return s_stack[s_sp - 1].cat; }
static int CurOwner(void) { return s_stack[s_sp - 1].owner; }

static void CloseFrame(void) {
    for (int c = 0; c < s_nCats; ++c) {
        bool any = false;
        for (int k = 0; k < N_COUNTERS && !any; ++k) any = s_counts[c][k] != 0;
        if (!any) continue;
        fprintf(s_out, "W %" PRIu64 " %d", s_frame, c);
        for (int k = 0; k < N_COUNTERS; ++k) fprintf(s_out, " %" PRIu64, s_counts[c][k]);
        fputc('\n', s_out);
    }
    memset(s_counts, 0, sizeof s_counts);
    ++s_frame;
}

/* Whether an extent of category cat may start inside the current one: working code may
 * start anything; inside simulated hardware only the blitter stands out. */
static bool MayEnter(int cat) {
    const int kind = s_catKind[CurCat()];
    if (kind == KIND_WORK) return true;
    return kind != KIND_WAIT && s_catKind[cat] == KIND_BLITTER;
}

static void EnterRoot(int root, bool bPushed) {
    if (!MayEnter(root)) return;
    const int kind = s_catKind[root];
    struct Frame *top = &s_stack[s_sp - 1];
    if (kind == KIND_WAIT && s_catKind[CurCat()] == KIND_WORK) CloseFrame();
    if (kind == KIND_REGS) ++s_counts[CurOwner()][N_REG_ACCESSES];
    if (kind == KIND_DEVCALL) ++s_counts[CurOwner()][N_SYSCALLS];
    if (!bPushed && s_sp == 1) return;  /* the driver's own level keeps its category */
    top->cat = root;
    top->owner = kind == KIND_WORK ? root : top->owner;
}

static void OnBlock(unsigned int vcpu, void *udata) {
    (void)vcpu;
    const struct Block *b = udata;
    const struct Block *prev = s_prev;
    s_prev = b;
    if (prev && b->vaddr != prev->end && s_catKind[CurCat()] == KIND_WORK)
        ++s_counts[CurCat()][N_TAKEN];

    bool bPushed = false;
    if (s_sp > 1 && b->vaddr == s_stack[s_sp - 1].ret) {
        --s_sp;
    } else if (s_sp > 2 && b->vaddr == s_stack[s_sp - 2].ret) {
        s_sp -= 2;  /* a frame left without passing its return (a tail-called path) */
    } else if (prev && prev->bCall && b->vaddr != prev->ret && s_sp < STACK_MAX) {
        s_stack[s_sp] = s_stack[s_sp - 1];
        s_stack[s_sp].ret = prev->ret;
        ++s_sp;
        bPushed = true;
    }
    if (b->root >= 0) EnterRoot(b->root, bPushed);

    const int cat = CurCat();
    if (s_catKind[cat] != KIND_WORK) return;
    uint64_t *n = s_counts[cat];
    for (int k = 0; k < N_STATIC; ++k) n[k] += b->counts[k];
    for (uint64_t a = b->vaddr & ~31ull; a < b->end; a += 32)
        if (CacheAccess(&s_icache, a, true, false) != 1) ++n[N_IFILLS];
    if (!TlbHit(&s_itlb, b->vaddr)) ++n[N_ITLB_MISSES];
    if (b->fn >= 0) s_catFn[(size_t)cat * s_nFuncs + (size_t)b->fn] += b->counts[N_INSN];
}

static void OnMemory(unsigned int vcpu, qemu_plugin_meminfo_t info, uint64_t vaddr,
                     void *udata) {
    (void)vcpu, (void)udata;
    const int cat = CurCat();
    const int kind = s_catKind[cat];
    const bool bStore = qemu_plugin_mem_is_store(info);
    if (kind == KIND_BLITTER) {
        if (bStore) s_counts[CurOwner()][N_BLIT_BYTES] += 1u << qemu_plugin_mem_size_shift(info);
        return;
    }
    if (kind != KIND_WORK) return;
    uint64_t *n = s_counts[cat];
    ++n[bStore ? N_STORES : N_LOADS];
    if (IsUncached(vaddr)) {
        ++n[bStore ? N_UNCACHED_STORES : N_UNCACHED_LOADS];
        return;
    }
    if (!TlbHit(&s_dtlb, vaddr)) ++n[N_DTLB_MISSES];
    const int r = CacheAccess(&s_dcache, vaddr, !bStore, bStore);
    if (r == 1) return;
    if (bStore) { ++n[N_STORE_MISSES]; return; }
    ++n[N_DFILLS];
    if (r == 2) ++n[N_DWRITEBACKS];
}

static void OnSyscall(qemu_plugin_id_t id, unsigned int vcpu, int64_t num, uint64_t a1,
                      uint64_t a2, uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6,
                      uint64_t a7, uint64_t a8) {
    (void)id, (void)vcpu, (void)num, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5,
        (void)a6, (void)a7, (void)a8;
    ++s_counts[CurOwner()][N_SYSCALLS];
}

static void OnTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
    (void)id;
    struct Block *b = calloc(1, sizeof *b);
    if (!b) abort();
    const size_t nInsns = qemu_plugin_tb_n_insns(tb);
    b->vaddr = qemu_plugin_tb_vaddr(tb);
    uint32_t last = 0, beforeLast = 0;
    uint64_t lastAddr = b->vaddr;
    for (size_t i = 0; i < nInsns; ++i) {
        struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
        const size_t size = qemu_plugin_insn_size(insn);
        uint32_t w = 0;
        memcpy(&w, qemu_plugin_insn_data(insn), size < 4 ? size : 4);
        if (size == 4) Classify(w, b); else { ++b->counts[N_INSN]; ++b->counts[N_ALU]; }
        beforeLast = last;
        last = w;
        lastAddr = qemu_plugin_insn_vaddr(insn);
        b->end = lastAddr + size;
        qemu_plugin_register_vcpu_mem_cb(insn, OnMemory, QEMU_PLUGIN_CB_NO_REGS,
                                         QEMU_PLUGIN_MEM_RW, NULL);
    }
    b->bCall = IsBranchLink(last) || (nInsns > 1 && IsCallSetup(beforeLast));
    b->ret = lastAddr + 4;
    b->root = FindRoot(b->vaddr);
    b->fn = FindFunc(b->vaddr);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, OnBlock, QEMU_PLUGIN_CB_NO_REGS, b);
}

static void OnExit(qemu_plugin_id_t id, void *p) {
    (void)id, (void)p;
    CloseFrame();
    for (int c = 0; c < s_nCats; ++c)
        for (size_t f = 0; f < s_nFuncs; ++f)
            if (s_catFn[(size_t)c * s_nFuncs + f])
                fprintf(s_out, "H %d %zu %" PRIu64 "\n", c, f, s_catFn[(size_t)c * s_nFuncs + f]);
    fclose(s_out);
}

static int Kind(const char *sz) {
    static const char *const kKinds[] = {"work", "wait", "sim", "regs", "blitter", "devcall"};
    for (int i = 0; i < 6; ++i)
        if (strcmp(sz, kKinds[i]) == 0) return i;
    return -1;
}

static bool ReadMap(const char *szPath) {
    FILE *f = fopen(szPath, "r");
    if (!f) return false;
    char line[512];
    size_t capRoots = 0, capFuncs = 0;
    while (fgets(line, sizeof line, f)) {
        uint64_t a = 0, b = 0;
        int n = 0;
        char name[48];
        if (sscanf(line, "C %d %47s", &n, name) == 2 && n >= 0 && n < MAX_CATS) {
            snprintf(s_catNames[n], sizeof s_catNames[n], "%s", name);
            if (n >= s_nCats) s_nCats = n + 1;
        } else if (sscanf(line, "K %d %47s", &n, name) == 2 && n >= 0 && n < MAX_CATS &&
                   Kind(name) >= 0) {
            s_catKind[n] = Kind(name);
        } else if (sscanf(line, "R %" SCNx64 " %d", &a, &n) == 2 && n >= 0 && n < MAX_CATS) {
            if (s_nRoots == capRoots) {
                capRoots = capRoots ? 2 * capRoots : 64;
                s_roots = realloc(s_roots, capRoots * sizeof *s_roots);
                if (!s_roots) abort();
            }
            s_roots[s_nRoots++] = (struct Root){a, n};
        } else if (sscanf(line, "F %" SCNx64 " %" SCNx64, &a, &b) == 2) {
            if (s_nFuncs == capFuncs) {
                capFuncs = capFuncs ? 2 * capFuncs : 1024;
                s_funcs = realloc(s_funcs, capFuncs * sizeof *s_funcs);
                if (!s_funcs) abort();
            }
            s_funcs[s_nFuncs++] = (struct Func){a, b};
        } else if (sscanf(line, "V %" SCNx64 " %" SCNx64, &a, &b) == 2 && s_nUncached < 4) {
            s_uncached[s_nUncached++] = (struct Range){a, b};
        } else {
            fprintf(stderr, "frame_cost: %s: cannot read the line: %s", szPath, line);
            fclose(f);
            return false;
        }
    }
    fclose(f);
    for (size_t i = 1; i < s_nFuncs; ++i)
        if (s_funcs[i].addr < s_funcs[i - 1].addr) {
            fprintf(stderr, "frame_cost: %s: the functions are not sorted\n", szPath);
            return false;
        }
    return true;
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                           int argc, char **argv) {
    (void)info;
    const char *szMap = NULL, *szOut = NULL;
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], "map=", 4) == 0) szMap = argv[i] + 4;
        else if (strncmp(argv[i], "out=", 4) == 0) szOut = argv[i] + 4;
    }
    if (!szMap || !szOut) {
        fprintf(stderr, "frame_cost: map=FILE and out=FILE are needed\n");
        return -1;
    }
    if (!ReadMap(szMap)) {
        fprintf(stderr, "frame_cost: cannot read the map %s\n", szMap);
        return -1;
    }
    s_out = fopen(szOut, "w");
    if (!s_out) {
        fprintf(stderr, "frame_cost: cannot write %s\n", szOut);
        return -1;
    }
    fprintf(s_out, "N");
    for (int k = 0; k < N_COUNTERS; ++k) fprintf(s_out, " %s", kCounterNames[k]);
    fputc('\n', s_out);
    s_catFn = calloc((size_t)MAX_CATS * (s_nFuncs + 1), sizeof *s_catFn);
    if (!s_catFn) return -1;
    s_stack[0] = (struct Frame){~0ull, 0, 0};
    s_icache.lastSet = s_dcache.lastSet = -1;
    qemu_plugin_register_vcpu_tb_trans_cb(id, OnTranslate);
    qemu_plugin_register_vcpu_syscall_cb(id, OnSyscall);
    qemu_plugin_register_atexit_cb(id, OnExit, NULL);
    return 0;
}
