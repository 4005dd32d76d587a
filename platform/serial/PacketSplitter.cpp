#include "serial/PacketSplitter.h"

namespace plat {

void PacketSplitter::feed(const QByteArray& bytes) {
    buffer_.append(bytes);
    for (;;) {
        const qsizetype start = startString.isEmpty() ? 0 : buffer_.indexOf(startString);
        if (start < 0) {
            // Keep a tail that may be the beginning of a start sequence.
            const qsizetype keep = qMax<qsizetype>(0, startString.size() - 1);
            buffer_ = buffer_.right(qMin(keep, buffer_.size()));
            return;
        }
        const qsizetype body = start + startString.size();
        const qsizetype stop = buffer_.indexOf(stopString, body);
        if (stopString.isEmpty() || stop < 0) {
            buffer_.remove(0, start);
            return;
        }
        const QString packet = QString::fromLatin1(buffer_.mid(body, stop - body));
        buffer_.remove(0, stop + stopString.size());
        if (onPacket)
            onPacket(packet);
    }
}

}  // namespace plat
