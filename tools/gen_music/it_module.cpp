// Writes the Impulse Tracker 2.14 file layout: 192-byte header, order list, offset tables,
// 554-byte instrument headers, 80-byte sample headers, packed patterns, then the raw
// little-endian signed 16-bit sample data.
#include "it_module.h"

#include <algorithm>

namespace itm {
namespace {

constexpr int INSTRUMENT_SIZE = 554;
constexpr int MAX_CHANNELS = 64;
constexpr uint16_t TRACKER_VERSION = 0x0214;
// Flags: stereo, instruments, linear slides.
constexpr uint16_t MODULE_FLAGS = 0x01 | 0x04 | 0x08;
constexpr int ORDER_END = 255;
constexpr int PAN_DISABLED = 128 | 32;

class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : m_out(out) {}
    size_t Pos() const { return m_out.size(); }
    void U8(int n) { m_out.push_back(uint8_t(n)); }
    void U16(uint32_t n) {
        U8(int(n & 0xFF));
        U8(int((n >> 8) & 0xFF));
    }
    void U32(uint32_t n) {
        U16(n & 0xFFFF);
        U16(n >> 16);
    }
    void Bytes(const char* psz) {
        while (*psz) U8(*psz++);
    }
    // A fixed-size text field, NUL-padded; the last byte always stays NUL.
    void Text(const std::string& text, size_t nSize) {
        for (size_t i = 0; i < nSize; ++i) U8(i + 1 < nSize && i < text.size() ? text[i] : 0);
    }
    void Zeros(size_t n) { m_out.insert(m_out.end(), n, 0); }
    void PatchU16(size_t nAt, uint32_t n) {
        m_out[nAt] = uint8_t(n);
        m_out[nAt + 1] = uint8_t(n >> 8);
    }
    void PatchU32(size_t nAt, uint32_t n) {
        for (size_t i = 0; i < 4; ++i) m_out[nAt + i] = uint8_t(n >> (8 * i));
    }

  private:
    std::vector<uint8_t>& m_out;
};

void WriteVolumeEnvelope(Writer& w, const Instrument& ins) {
    const auto& env = ins.volumeEnvelope;
    const int nPoints = int(std::min<size_t>(env.size(), 25));
    int nFlags = nPoints >= 2 ? 1 : 0;
    if (nFlags && ins.nSustainPoint >= 0) nFlags |= 4;
    const int nSustain = std::max(ins.nSustainPoint, 0);
    w.U8(nFlags);
    w.U8(nPoints);
    w.U8(0);  // loop: unused
    w.U8(0);
    w.U8(nSustain);
    w.U8(nSustain);
    for (int i = 0; i < 25; ++i) {
        const bool bUsed = i < nPoints;
        w.U8(bUsed ? env[size_t(i)].nValue : 0);
        w.U16(bUsed ? uint32_t(env[size_t(i)].nTick) : 0);
    }
    w.U8(0);
}

void WriteInstrument(Writer& w, const Instrument& ins) {
    const size_t nStart = w.Pos();
    w.Bytes("IMPI");
    w.Zeros(12);  // DOS file name
    w.U8(0);
    w.U8(ins.nNewNoteAction);
    w.U8(0);  // duplicate check type: off
    w.U8(0);  // duplicate check action
    w.U16(uint32_t(ins.nFadeOut));
    w.U8(0);   // pitch-pan separation
    w.U8(60);  // pitch-pan centre
    w.U8(ins.nGlobalVolume);
    w.U8(PAN_DISABLED);  // default pan not used: channel panning applies
    w.U8(0);             // random volume
    w.U8(0);             // random panning
    w.U16(TRACKER_VERSION);
    w.U8(1);  // number of samples (informational)
    w.U8(0);
    w.Text(ins.name, 26);
    w.U8(0);     // filter cutoff: off
    w.U8(0);     // filter resonance: off
    w.U8(0);     // MIDI channel
    w.U8(0xFF);  // MIDI program: none
    w.U16(0xFFFF);
    for (int nNote = 0; nNote < 120; ++nNote) {
        w.U8(nNote);
        w.U8(ins.aucNoteSample[nNote]);
    }
    WriteVolumeEnvelope(w, ins);
    w.Zeros(2 * 82);  // panning and pitch envelopes: off
    w.Zeros(INSTRUMENT_SIZE - (w.Pos() - nStart));
}

// Returns the position of the sample-data pointer so that it can be patched later.
size_t WriteSampleHeader(Writer& w, const Sample& s) {
    w.Bytes("IMPS");
    w.Zeros(12);
    w.U8(0);
    w.U8(s.nGlobalVolume);
    w.U8(0x01 | 0x02 | (s.bLoop ? 0x10 : 0));  // has data, 16 bit, loop
    w.U8(s.nDefaultVolume);
    w.Text(s.name, 26);
    w.U8(0x01);  // signed samples
    w.U8(32);    // default pan, not used
    w.U32(uint32_t(s.data.size()));
    w.U32(s.bLoop ? s.ulLoopStart : 0);
    w.U32(s.bLoop ? s.ulLoopEnd : 0);
    w.U32(s.ulC5Speed);
    w.U32(0);  // sustain loop: none
    w.U32(0);
    const size_t nPointer = w.Pos();
    w.U32(0);
    w.Zeros(4);  // auto-vibrato: off
    return nPointer;
}

bool IsEmpty(const Cell& c) {
    return c.nNote == NOTE_NONE && c.nInstrument == 0 && c.nVolume == VOL_NONE &&
           c.ucCommand == 0;
}

// Each filled cell is written in full with its own mask (no "same as last" packing).
void WritePattern(Writer& w, const Pattern& p) {
    const size_t nStart = w.Pos();
    w.U16(0);  // packed length, patched below
    w.U16(uint32_t(p.nRows));
    w.Zeros(4);
    for (int nRow = 0; nRow < p.nRows; ++nRow) {
        for (int nCh = 0; nCh < p.nChannels; ++nCh) {
            const Cell& c = p.At(nRow, nCh);
            if (IsEmpty(c)) continue;
            int nMask = 0;
            if (c.nNote != NOTE_NONE) nMask |= 1;
            if (c.nInstrument) nMask |= 2;
            if (c.nVolume != VOL_NONE) nMask |= 4;
            if (c.ucCommand) nMask |= 8;
            w.U8((nCh + 1) | 0x80);
            w.U8(nMask);
            if (nMask & 1) w.U8(c.nNote);
            if (nMask & 2) w.U8(c.nInstrument);
            if (nMask & 4) w.U8(c.nVolume);
            if (nMask & 8) {
                w.U8(c.ucCommand);
                w.U8(c.ucParam);
            }
        }
        w.U8(0);
    }
    w.PatchU16(nStart, uint32_t(w.Pos() - nStart - 8));
}

}  // namespace

std::vector<uint8_t> Serialise(const Module& m) {
    std::vector<uint8_t> out;
    Writer w(out);
    const size_t nOrders = m.orders.size() + 1;

    w.Bytes("IMPM");
    w.Text(m.title, 26);
    w.U8(4);   // row highlight: beat
    w.U8(16);  // row highlight: bar
    w.U16(uint32_t(nOrders));
    w.U16(uint32_t(m.instruments.size()));
    w.U16(uint32_t(m.samples.size()));
    w.U16(uint32_t(m.patterns.size()));
    w.U16(TRACKER_VERSION);
    w.U16(TRACKER_VERSION);
    w.U16(MODULE_FLAGS);
    w.U16(0);  // no message, no MIDI configuration
    w.U8(m.nGlobalVolume);
    w.U8(m.nMixVolume);
    w.U8(m.nInitialSpeed);
    w.U8(m.nInitialTempo);
    w.U8(128);  // full stereo separation
    w.U8(0);
    w.U16(0);  // message length and offset
    w.U32(0);
    w.U32(0);
    for (int i = 0; i < MAX_CHANNELS; ++i)
        w.U8(i < int(m.channelPan.size()) ? m.channelPan[size_t(i)] : PAN_DISABLED);
    for (int i = 0; i < MAX_CHANNELS; ++i) w.U8(64);
    for (int nOrder : m.orders) w.U8(nOrder);
    w.U8(ORDER_END);

    const size_t nInsTable = w.Pos();
    w.Zeros(4 * (m.instruments.size() + m.samples.size() + m.patterns.size()));
    const size_t nSmpTable = nInsTable + 4 * m.instruments.size();
    const size_t nPatTable = nSmpTable + 4 * m.samples.size();

    for (size_t i = 0; i < m.instruments.size(); ++i) {
        w.PatchU32(nInsTable + 4 * i, uint32_t(w.Pos()));
        WriteInstrument(w, m.instruments[i]);
    }
    std::vector<size_t> dataPointers;
    for (size_t i = 0; i < m.samples.size(); ++i) {
        w.PatchU32(nSmpTable + 4 * i, uint32_t(w.Pos()));
        dataPointers.push_back(WriteSampleHeader(w, m.samples[i]));
    }
    for (size_t i = 0; i < m.patterns.size(); ++i) {
        w.PatchU32(nPatTable + 4 * i, uint32_t(w.Pos()));
        WritePattern(w, m.patterns[i]);
    }
    for (size_t i = 0; i < m.samples.size(); ++i) {
        w.PatchU32(dataPointers[i], uint32_t(w.Pos()));
        for (int16_t s : m.samples[i].data) w.U16(uint16_t(s));
    }
    return out;
}

}  // namespace itm
