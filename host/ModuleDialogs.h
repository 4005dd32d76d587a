// Notices the windows the module shows modally while one of its entry points
// runs: how many, and what they said. With no person at the screen it also
// prints each one and answers it, the way a person pressing Enter would.
#pragma once

#include <QObject>
#include <QStringList>

class QDialog;

namespace host {

class ModuleDialogs : public QObject {
  public:
    explicit ModuleDialogs(bool unattended);
    ~ModuleDialogs() override;

    // Counts only between arm() and disarm(), so the host's own windows do not.
    void arm();
    void disarm();
    const QStringList& shown() const { return shown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void noticed(QDialog* dialog);

    bool unattended_;
    bool armed_ = false;
    QStringList shown_;
};

}  // namespace host
