#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "db/Query.h"
#include "serial/ComLed.h"
#include "serial/PacketSplitter.h"
#include "serial/SerialPort.h"

namespace plat {
class DataSet;
class SpeedButton;
}  // namespace plat

namespace settlement {

// The fields a CMC7 line is cut into. A short text yields short or empty
// pieces; nothing is read beyond its end.
struct CMC7 {
    QString banco;    // positions 1 to 3
    QString agencia;  // 4 to 7
    QString cheque;   // 12 to 17
    QString conta;    // 24 to 29: the last six of the ten account digits
    QString codigo;   // the whole cleaned text
};

// The line without the characters a reader frames it with ("<", ">", ":"…).
// A "?", which a reader prints for a character it could not read, stays in
// its place, so the reading is refused instead of cut one position off.
QString LimpaCMC7(const QString& texto);
// Cuts a cleaned line. Check CMC7Valido first: the cut trusts the positions.
CMC7 CortaCMC7(const QString& limpo);
// Whether a cleaned line is a whole reading: 30 digits whose three modulo-10
// check digits are right. The digits are crossed: position 8 checks 9 to 18
// (clearing, cheque number, type), position 19 checks 1 to 7 (bank and
// agency) and position 30 checks 20 to 29 (the account).
bool CMC7Valido(const QString& limpo);
// The one road of a reading, from the serial reader or typed: cleaned,
// checked and cut. A reading that is not valid shows "Leitura inválida do
// cheque" and gives nothing, so the caller changes no field.
std::optional<CMC7> LeCMC7(const QString& texto);

// The CMC7 reader of a screen: its port, packet splitter, station query,
// port button and lamp. The screen gives the packet handler, which runs on
// the GUI thread once per framed packet.
class TLeitorCheque : public QObject {
    Q_OBJECT
  public:
    TLeitorCheque(QWidget* tela, plat::SpeedButton* porta, plat::ComLed* lampada);
    ~TLeitorCheque() override;

    plat::SerialPort ComPort1;
    plat::PacketSplitter ComDataPacket1;
    plat::Query Q_ParametroPerifericos;
    std::function<void(const QString& packet)> onPacket;

    // Sets the port up from the station row and opens it. Reports its own
    // failure and never raises; false when it failed. tipoLeitor receives the
    // station's TIPO_LEITOR (empty without a row).
    bool ConfiguraLeitor(QString* tipoLeitor = nullptr);
    // Closes the port, ignoring errors.
    void Fecha();
    // The port button: close, the settings dialog, open again; errors ignored.
    void B_PortaClick();

  private:
    QWidget* tela_;
    plat::SpeedButton* porta_;
    plat::ComLed* lampada_;
};

}  // namespace settlement
