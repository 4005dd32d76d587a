#include "serial/SerialPort.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>

#include "core/Error.h"

namespace plat {

namespace {

class QtSerialDevice : public SerialDevice {
  public:
    QtSerialDevice() {
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            const QByteArray bytes = port_.readAll();
            if (onData && !bytes.isEmpty())
                onData(bytes);
        });
    }

    bool open(const SerialSettings& s, QString& error) override {
        port_.setPortName(serialDevicePath(s.port));
        if (!port_.open(QIODevice::ReadWrite)) {
            error = port_.errorString();
            return false;
        }
        const bool ok = port_.setBaudRate(s.baudRate) &&
                        port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
                        port_.setParity(parity(s.parity)) &&
                        port_.setStopBits(stopBits(s.stopBits)) &&
                        port_.setFlowControl(flow(s.flowControl));
        if (!ok) {
            error = port_.errorString();
            port_.close();
            return false;
        }
        // No modem lines raised: the readers take their power elsewhere.
        port_.setDataTerminalReady(false);
        if (s.flowControl != FlowControl::Hardware)
            port_.setRequestToSend(false);
        return true;
    }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }

  private:
    static QSerialPort::Parity parity(Parity p) {
        switch (p) {
            case Parity::Even:
                return QSerialPort::EvenParity;
            case Parity::Odd:
                return QSerialPort::OddParity;
            case Parity::Mark:
                return QSerialPort::MarkParity;
            case Parity::Space:
                return QSerialPort::SpaceParity;
            case Parity::None:
                break;
        }
        return QSerialPort::NoParity;
    }
    static QSerialPort::StopBits stopBits(StopBits b) {
        switch (b) {
            case StopBits::OneAndHalf:
                return QSerialPort::OneAndHalfStop;
            case StopBits::Two:
                return QSerialPort::TwoStop;
            case StopBits::One:
                break;
        }
        return QSerialPort::OneStop;
    }
    static QSerialPort::FlowControl flow(FlowControl f) {
        switch (f) {
            case FlowControl::Hardware:
                return QSerialPort::HardwareControl;
            case FlowControl::Software:
                return QSerialPort::SoftwareControl;
            case FlowControl::None:
                break;
        }
        return QSerialPort::NoFlowControl;
    }

    QSerialPort port_;
};

SerialPort::DeviceFactory& factory() {
    static SerialPort::DeviceFactory f;
    return f;
}

}  // namespace

QString serialDevicePath(const QString& portName) {
    const QString name = portName.trimmed();
    if (name.startsWith(QLatin1Char('/')))
        return name;
    const QString upper = name.toUpper();
    QString mapped = qEnvironmentVariable(("COBRANCA_SERIAL_" + upper).toLatin1().constData());
    if (mapped.isEmpty()) {
        const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cobranca"),
                             QStringLiteral("cobranca"));
        mapped = file.value(QStringLiteral("serial/") + upper).toString();
    }
    if (!mapped.trimmed().isEmpty())
        return mapped.trimmed();
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"));
    const QRegularExpressionMatch m = com.match(upper);
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return name;
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    device_ = factory() ? factory()() : std::make_unique<QtSerialDevice>();
    device_->onData = [this](const QByteArray& bytes) {
        if (onData)
            onData(bytes);
    };
}

SerialPort::~SerialPort() {
    if (device_->isOpen())
        device_->close();
}

bool SerialPort::connected() const {
    return device_->isOpen();
}

void SerialPort::open() {
    if (connected())
        return;
    QString error;
    if (!device_->open(settings, error))
        throw Error(
            QStringLiteral("Não foi possível abrir a porta %1: %2").arg(settings.port, error));
    if (onOpen)
        onOpen();
}

void SerialPort::close() {
    if (!connected())
        return;
    device_->close();
    if (onClose)
        onClose();
}

SerialPort::DeviceFactory SerialPort::installDeviceFactory(DeviceFactory f) {
    DeviceFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

}  // namespace plat
