#pragma once

namespace plat {

class Form;

// Shows forms modally: with Qt's modal loop in production; tests install a
// scripted driver that runs a handler per form instead of waiting for a person.
class ModalDriver {
  public:
    virtual ~ModalDriver() = default;
    // Shows the form until it closes; returns its modal result.
    virtual int showModal(Form& form) = 0;

    static ModalDriver& current();
    // Installs a replacement (not owned) and returns the one it replaces;
    // nullptr puts Qt's loop back.
    static ModalDriver* install(ModalDriver* driver);
};

}  // namespace plat
