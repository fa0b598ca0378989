// The rewrite through "<file>Tm" and one rename (see the header).
#include "presets/PresetFileRewrite.h"

#include "presets/PresetFileOps.h"
#include "presets/PresetFileReader.h"
#include "presets/PresetFolders.h"
#include "presets/ScratchBlock.h"

#include <cstring>
#include <string>

namespace {

constexpr char kBlockMark[] = "$\t";
constexpr std::size_t kBlockMarkBytes = sizeof(kBlockMark) - 1;

// Collects bytes in the working block and writes them out whenever it is full. The first
// failed write is kept and every later write is skipped.
class BufferedWriter {
public:
    BufferedWriter(std::FILE* file, char* buffer, std::size_t size) : fFile(file), fBuffer(buffer), fSize(size) {}

    void put(char c)
    {
        if (fUsed == fSize)
            flush();
        fBuffer[fUsed++] = c;
    }
    void put(const char* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            put(text[i]);
    }
    // Writes what is collected; false once any write failed.
    bool flush()
    {
        if (fUsed > 0 && fOk)
            fOk = presetFileOps().write(fFile, fBuffer, fUsed);
        fUsed = 0;
        return fOk;
    }

private:
    std::FILE* fFile;
    char* fBuffer;
    std::size_t fSize;
    std::size_t fUsed = 0;
    bool fOk = true;
};

// Writes the new text of the file into `out`; the caller makes and disposes of the files.
AIErr copyByPlan(PresetFileReader& in, BufferedWriter& out, PresetRewritePlan& plan)
{
    auto copy = [&out](char c) { out.put(c); };
    bool blockFollows = false;
    if (AIErr err = in.readHead(copy, &blockFollows))
        return err;
    if (!blockFollows && plan.needsBlocks())
        return kPresetEndOfFileErr;
    auto skip = [](char) {};
    for (ai::int32 position = 0; blockFollows; ++position) {
        PresetText before;
        bool keep = true;
        plan.atBlock(position, &before, &keep);
        out.put(before.bytes, before.length);
        if (keep) {
            out.put(kBlockMark, kBlockMarkBytes);
            if (AIErr err = in.readBlockBody(copy, &blockFollows))
                return err;
        } else if (AIErr err = in.readBlockBody(skip, &blockFollows)) {
            return err;
        }
    }
    const PresetText end = plan.atEnd();
    out.put(end.bytes, end.length);
    return out.flush() ? kNoErr : kPresetFailedErr;
}

} // namespace

AIErr rewritePresetFile(const char* path, PresetRewritePlan& plan)
{
    const PresetFileOps& ops = presetFileOps();
    ScratchBlock buffer(kPresetRewriteBufferBytes, "buffer");
    if (buffer.error())
        return buffer.error();

    PresetFileReader in;
    if (AIErr err = in.open(path))
        return err;

    const std::string temp = std::string(path) + kPresetRewriteSuffix;
    std::FILE* file = ops.open(temp.c_str(), "wb");
    if (!file) {
        // Something left in the way by an earlier rewrite: remove it and try once more.
        ops.remove(temp.c_str());
        file = ops.open(temp.c_str(), "wb");
        if (!file)
            return kPresetOpenErr;
    }

    BufferedWriter out(file, buffer.data(), buffer.size());
    AIErr err = copyByPlan(in, out, plan);
    // The new text must be whole on the disk before it may replace the old one.
    const bool closed = ops.close(file, true);
    if (err == kNoErr && !closed)
        err = kPresetFailedErr;
    if (err == kNoErr && !ops.rename(temp.c_str(), path))
        err = kPresetFailedErr;
    if (err != kNoErr) {
        // The file was never touched; only the new text goes. A clean-up that fails leaves a
        // stray "<file>Tm", which the next rewrite removes.
        if (!ops.remove(temp.c_str()))
            ops.remove(temp.c_str());
    }
    return err;
}
