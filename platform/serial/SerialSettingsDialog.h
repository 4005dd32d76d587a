#pragma once

#include "serial/SerialPort.h"
#include "ui/Form.h"

namespace plat {

class Button;
class ComboBox;

// The port settings dialog of a reader's button: port, speed, data bits,
// stop bits, parity and flow control, shown through the modal driver.
class SerialSettingsDialog : public Form {
    Q_OBJECT
  public:
    explicit SerialSettingsDialog(QWidget* owner = nullptr);

    ComboBox* Porta;
    ComboBox* Velocidade;
    ComboBox* BitsDados;
    ComboBox* BitsParada;
    ComboBox* Paridade;
    ComboBox* ControleFluxo;
    Button* B_OK;
    Button* B_Cancela;

    void load(const SerialSettings& settings);
    SerialSettings result(SerialSettings base) const;
};

// Shows the dialog over the settings; true (and the settings changed) on OK.
bool editSerialSettings(SerialSettings& settings, QWidget* owner = nullptr);

}  // namespace plat
