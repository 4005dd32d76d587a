#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace wstest {

// The contract units as the library's load leaves them: settings read from an
// empty settings folder and an environment without contract settings, then
// every unit registered (once per process: the guards see to it).
class ContractsLoaded : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Points the module's settings file into a folder of its own and clears the
// contract settings of the environment.
void isolateSettings();

// Names noted as records are released, in order.
QStringList& released();

// A record that notes its release (before it releases what it owns), with what
// `observe` sees at that moment.
template <typename Base>
class Traced : public Base {
  public:
    explicit Traced(QString name, std::function<QString()> observe = {})
        : name_(std::move(name)), observe_(std::move(observe)) {}
    ~Traced() override { released() << name_ + (observe_ ? observe_() : QString()); }

  private:
    QString name_;
    std::function<QString()> observe_;
};

}  // namespace wstest
