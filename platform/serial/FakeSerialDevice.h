#pragma once

#include "serial/SerialPort.h"

namespace plat {

// A device tests put under the ports: it opens unless told to fail, remembers
// the settings it was opened with, and hands over the bytes the test feeds.
class FakeSerialDevice : public SerialDevice {
  public:
    bool open(const SerialSettings& settings, QString& error) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    // Delivers bytes as if the port had received them; ignored while closed.
    void feed(const QByteArray& bytes);

    bool failOpen = false;
    SerialSettings openedWith;
    int opens = 0;

    // The fakes the installed factory made, newest last; cleared by install.
    static std::vector<FakeSerialDevice*>& made();
    // Puts a fake under every port created from now on; the returned
    // factory is the one to put back.
    static SerialPort::DeviceFactory install();

  private:
    bool open_ = false;
};

}  // namespace plat
