#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace plat {

// Cuts a byte stream into packets framed by a start and a stop sequence, of
// any length. Bytes before a start sequence are dropped; a packet is handed
// over, without its frame, as soon as its stop sequence arrives, one call per
// packet in the order they came. Bytes are Latin-1, as the readers send them.
class PacketSplitter {
  public:
    QByteArray startString;
    QByteArray stopString;
    std::function<void(const QString& packet)> onPacket;

    void feed(const QByteArray& bytes);
    void reset() { buffer_.clear(); }

  private:
    QByteArray buffer_;
};

}  // namespace plat
