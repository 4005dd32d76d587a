#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace plat {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Even, Odd, Mark, Space };
enum class FlowControl { None, Hardware, Software };

// What a port is opened with. The defaults are those a reader expects before
// any station setting is applied.
struct SerialSettings {
    QString port = QStringLiteral("COM2");
    int baudRate = 2400;
    int dataBits = 7;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::None;
};

// The device under a port: the real one over Qt SerialPort, or one a test
// feeds. Received bytes go to onData on the thread that owns the device.
class SerialDevice {
  public:
    virtual ~SerialDevice() = default;
    // Opens with the settings; false with a reason when it cannot.
    virtual bool open(const SerialSettings& settings, QString& error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    std::function<void(const QByteArray&)> onData;
};

// The station's device for a port name of the other platform ("COM2"): the
// environment variable COBRANCA_SERIAL_COM2, else the key serial/COM2 of the
// user's Cobranca settings, else /dev/ttyS1 (COMn is ttyS(n-1)). A name that
// is already a path is kept.
QString serialDevicePath(const QString& portName);

// A serial port: settings, open and close with their events, and the bytes
// received. The device comes from the installed factory, so tests can put a
// fake one under every port the screens create.
class SerialPort : public QObject {
    Q_OBJECT
  public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    SerialSettings settings;
    std::function<void()> onOpen, onClose;
    std::function<void(const QByteArray&)> onData;

    bool connected() const;
    // Opens with the current settings; raises plat::Error when it cannot.
    void open();
    void close();
    SerialDevice* device() const { return device_.get(); }

    using DeviceFactory = std::function<std::unique_ptr<SerialDevice>()>;
    // Installs the factory new ports take their device from; an empty one puts
    // the Qt SerialPort device back. Returns the one it replaces.
    static DeviceFactory installDeviceFactory(DeviceFactory factory);

  private:
    std::unique_ptr<SerialDevice> device_;
};

}  // namespace plat
