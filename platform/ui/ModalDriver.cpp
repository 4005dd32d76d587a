#include "ui/ModalDriver.h"

#include <utility>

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

ModalDriver* ModalDriver::install(ModalDriver* driver) {
    return std::exchange(installed(), driver);
}

}  // namespace plat
