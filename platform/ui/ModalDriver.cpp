#include "ui/ModalDriver.h"

#include "ui/Form.h"

namespace plat {

namespace {

class QtModalDriver : public ModalDriver {
  public:
    int showModal(Form& form) override { return form.runModalLoop(); }
};

ModalDriver*& installed() {
    static ModalDriver* d = nullptr;
    return d;
}

}  // namespace

ModalDriver& ModalDriver::current() {
    static QtModalDriver qt;
    return installed() ? *installed() : qt;
}

void ModalDriver::install(ModalDriver* driver) {
    installed() = driver;
}

}  // namespace plat
