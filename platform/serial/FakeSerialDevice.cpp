#include "serial/FakeSerialDevice.h"

#include <algorithm>

namespace plat {

bool FakeSerialDevice::open(const SerialSettings& settings, QString& error) {
    if (failOpen) {
        error = QStringLiteral("no such device");
        return false;
    }
    openedWith = settings;
    ++opens;
    open_ = true;
    return true;
}

void FakeSerialDevice::feed(const QByteArray& bytes) {
    if (open_ && onData)
        onData(bytes);
}

std::vector<FakeSerialDevice*>& FakeSerialDevice::made() {
    static std::vector<FakeSerialDevice*> list;
    return list;
}

namespace {

// The fake lives as long as its port; it leaves the list when it goes.
class ListedFake : public FakeSerialDevice {
  public:
    ~ListedFake() override {
        auto& list = made();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
};

}  // namespace

SerialPort::DeviceFactory FakeSerialDevice::install() {
    made().clear();
    return SerialPort::installDeviceFactory([]() -> std::unique_ptr<SerialDevice> {
        auto fake = std::make_unique<ListedFake>();
        made().push_back(fake.get());
        return fake;
    });
}

}  // namespace plat
