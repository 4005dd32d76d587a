#include "xlsx/CompoundFile.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace plat::xlsx {

namespace {

constexpr uint32_t kFree = 0xFFFFFFFF;  // also "no stream" in the directory
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr int kSector = 512;
constexpr int kEntriesPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;  // FAT sector numbers the header itself holds
constexpr int kMiniStreamCutoff = 4096;

void put16(QByteArray& b, int at, uint16_t v) {
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, uint32_t v) {
    qToLittleEndian(v, b.data() + at);
}
void append32(QByteArray& b, uint32_t v) {
    b.resize(b.size() + 4);
    put32(b, int(b.size()) - 4, v);
}

QByteArray directoryEntry(const QString& name, uint8_t type, uint32_t child, uint32_t start,
                          uint32_t size) {
    QByteArray e(128, '\0');
    for (int i = 0; i < name.size() && i < 31; ++i)
        put16(e, 2 * i, name[i].unicode());
    if (!name.isEmpty())
        put16(e, 0x40, uint16_t(2 * (name.size() + 1)));
    e[0x42] = char(type);
    if (type)
        e[0x43] = 1;  // black: a tree of one node is trivially balanced
    put32(e, 0x44, kFree);
    put32(e, 0x48, kFree);
    put32(e, 0x4C, child);
    put32(e, 0x74, start);
    put32(e, 0x78, size);
    return e;
}

}  // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream) {
    // A stream under the cutoff would have to live in the mini stream;
    // padding it keeps it in ordinary sectors (readers stop at the data's end).
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const auto streamSize = uint32_t(stream.size());
    stream.append(QByteArray((kSector - stream.size() % kSector) % kSector, '\0'));
    const auto streamSectors = uint32_t(stream.size() / kSector);

    // The allocation table covers every sector, its own included.
    uint32_t fatSectors = 0;
    uint32_t difatSectors = 0;
    for (;;) {
        const uint32_t total = streamSectors + 1 + fatSectors + difatSectors;
        const uint32_t fat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const uint32_t difat = fat > kHeaderDifat ? (fat - kHeaderDifat + kEntriesPerSector - 2) /
                                                        (kEntriesPerSector - 1)
                                                  : 0;
        if (fat == fatSectors && difat == difatSectors)
            break;
        fatSectors = fat;
        difatSectors = difat;
    }
    const uint32_t directorySector = streamSectors;
    const uint32_t firstFat = directorySector + 1;
    const uint32_t firstDifat = firstFat + fatSectors;

    QByteArray out(kSector, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), out.begin());
    put16(out, 0x18, 0x003E);
    put16(out, 0x1A, 0x0003);
    put16(out, 0x1C, 0xFFFE);
    put16(out, 0x1E, 9);  // 512-byte sectors
    put16(out, 0x20, 6);  // 64-byte mini sectors
    put32(out, 0x2C, fatSectors);
    put32(out, 0x30, directorySector);
    put32(out, 0x38, kMiniStreamCutoff);
    put32(out, 0x3C, kEndOfChain);
    put32(out, 0x44, difatSectors ? firstDifat : kEndOfChain);
    put32(out, 0x48, difatSectors);
    for (uint32_t i = 0; i < kHeaderDifat; ++i)
        put32(out, int(0x4C + 4 * i), i < fatSectors ? firstFat + i : kFree);

    out.append(stream);
    out.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0));
    out.append(directoryEntry(streamName, 2, kFree, 0, streamSize));
    out.append(directoryEntry({}, 0, kFree, 0, 0));
    out.append(directoryEntry({}, 0, kFree, 0, 0));

    std::vector<uint32_t> fat(size_t(fatSectors) * kEntriesPerSector, kFree);
    for (uint32_t i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? i + 1 : kEndOfChain;
    fat[directorySector] = kEndOfChain;
    for (uint32_t i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSector;
    for (uint32_t i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = kDifatSector;
    for (uint32_t v : fat)
        append32(out, v);

    for (uint32_t k = 0; k < difatSectors; ++k) {
        for (uint32_t i = 0; i < kEntriesPerSector - 1; ++i) {
            const uint32_t n = kHeaderDifat + k * (kEntriesPerSector - 1) + i;
            append32(out, n < fatSectors ? firstFat + n : kFree);
        }
        append32(out, k + 1 < difatSectors ? firstDifat + k + 1 : kEndOfChain);
    }
    return out;
}

}  // namespace plat::xlsx
