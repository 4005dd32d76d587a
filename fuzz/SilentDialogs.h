#pragma once

#include "ui/Dialogs.h"

namespace fuzz {

// Every message is answered with OK, unseen; no file is chosen.
class SilentDialogs : public plat::Dialogs {
  public:
    int message(const QString&, const QString&, plat::MsgType, unsigned, int) override {
        return plat::mrOk;
    }
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    bool openFile(plat::FileDialogOptions&) override { return false; }
    bool saveFile(plat::FileDialogOptions&) override { return false; }
    bool printSetup(plat::PrintSetup&) override { return false; }
    void beep() override {}
};

}  // namespace fuzz
