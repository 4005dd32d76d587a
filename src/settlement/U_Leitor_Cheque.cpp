/*
 * Handles cheque codes in two parts: free functions that clean, check and cut a CMC7 line, and a
 * class that runs the serial reader. LeCMC7 joins the first part, cutting the text only after it
 * has passed the check. In TLeitorCheque, bytes from ComPort1 go into ComDataPacket1, which passes
 * complete packets to the owner's onPacket. ConfiguraLeitor loads the settings for the company and
 * station and opens the port; it must run before readings can arrive, unless the user opens the
 * port with the settings button.
 */
#include "settlement/U_Leitor_Cheque.h"

#include <QStringList>

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "frame/ParametrosLeitor.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "serial/SerialSettingsDialog.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"

namespace settlement {

namespace {

const QString kFalhaLeitor = QStringLiteral(
    "Problemas ao abrir conexão com o leitor de CodBar!\n"
    "Verifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");

}  // namespace

// Splits at each "?", cleans the pieces and joins them again, so every "?" keeps its place.
// CMC7Valido then rejects such a text, because "?" is not a digit.
QString LimpaCMC7(const QString& texto) {
    // The shared cleaning, all but the "?".
    QStringList partes = texto.split(QLatin1Char('?'));
    for (QString& parte : partes)
        parte = frame::RemoveCaracteresInvalidos(parte);
    return partes.join(QLatin1Char('?'));
}

// Cuts by fixed position: bank 0 to 2, branch 3 to 6, cheque 11 to 16, account 23 to 28. It checks
// nothing itself; a text that is too short gives short or empty parts, so run CMC7Valido first.
CMC7 CortaCMC7(const QString& limpo) {
    CMC7 c;
    c.banco = limpo.mid(0, 3);
    c.agencia = limpo.mid(3, 4);
    c.cheque = limpo.mid(11, 6);
    c.conta = limpo.mid(23, 6);
    c.codigo = limpo;
    return c;
}

bool CMC7Valido(const QString& limpo) {
    // The length is tested first because the positions used below go up to 29.
    if (limpo.size() != 30)
        return false;
    // Only "0" to "9" pass; QChar::isDigit() would also accept the digits of other scripts.
    for (const QChar c : limpo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const auto confere = [&](qsizetype digito, qsizetype inicio, qsizetype tamanho) {
        return frame::CheckDigitMod10Mod11(limpo.mid(inicio, tamanho), 10) ==
               limpo[digito].digitValue();
    };
    // The check digits do not all follow their blocks: digit 7 covers positions 8 to 17, digit 18
    // covers 0 to 6, and digit 29 covers 19 to 28. Together they account for all 30 positions.
    return confere(7, 8, 10) && confere(18, 0, 7) && confere(29, 19, 10);
}

std::optional<CMC7> LeCMC7(const QString& texto) {
    const QString limpo = LimpaCMC7(texto);
    if (!CMC7Valido(limpo)) {
        plat::messageBox(QStringLiteral("Leitura inválida do cheque"), QString(),
                         plat::MsgType::Error, plat::Btn::Ok);
        return std::nullopt;
    }
    return CortaCMC7(limpo);
}

// Wires the callbacks but does not open the port. tela becomes the QObject parent; porta and
// lampada may be null, and the reader then works without a button or a lamp.
TLeitorCheque::TLeitorCheque(QWidget* tela, plat::SpeedButton* porta, plat::ComLed* lampada)
    : QObject(tela), tela_(tela), porta_(porta), lampada_(lampada) {
    Q_ParametroPerifericos.setName(QStringLiteral("Q_ParametroPerifericos"));
    Q_ParametroPerifericos.sql().setLines(
        {QStringLiteral("/*PRG #6018 */"), QStringLiteral("SELECT *"),
         QStringLiteral("  FROM TALDA_PCP.PARAMETRO_BALANCA"),
         QStringLiteral(" WHERE CODIGO_EMPRESA = :codigo_empresa"),
         QStringLiteral("   AND ESTACAO = :estacao")});
    ComPort1.onData = [this](const QByteArray& bytes) { ComDataPacket1.feed(bytes); };
    // Packets arrive from the port's own signal: nothing may escape into
    // the event loop, and a refused reading ends without a second message.
    ComDataPacket1.onPacket = [this](const QString& packet) {
        // onPacket is looked up when a packet arrives, so the owner may set or clear it at any
        // time; without it the packet is dropped.
        if (onPacket)
            plat::guard([&] { onPacket(packet); });
    };
    ComPort1.onOpen = [this] {
        if (lampada_) {
            lampada_->setLit(true);
            lampada_->setToolTip(QStringLiteral("Leitor Ativado"));
        }
    };
    ComPort1.onClose = [this] {
        if (lampada_) {
            lampada_->setLit(false);
            lampada_->setToolTip(QStringLiteral("Leitor Desativado"));
        }
    };
    if (porta_) {
        porta_->setHint(QStringLiteral("Configurar Leitor de código de barras"));
        porta_->onClick = [this](QWidget&) { B_PortaClick(); };
    }
}

TLeitorCheque::~TLeitorCheque() {
    // Closing the port would otherwise call the handler that changes the lamp, and the lamp may
    // already be gone while the screen is being destroyed.
    ComPort1.onClose = nullptr;
    Fecha();
}

// Returns true also when this station has no serial reader, so true does not mean that the port is
// open. It returns false only after an exception, once the user has seen the message. tipoLeitor
// is optional and keeps the type that was read even if opening the port then fails.
bool TLeitorCheque::ConfiguraLeitor(QString* tipoLeitor) {
    if (tipoLeitor)
        tipoLeitor->clear();
    try {
        if (ComPort1.connected())
            ComPort1.close();
        plat::Query& q = Q_ParametroPerifericos;
        q.close();
        q.paramByName(QStringLiteral("codigo_empresa"))
            .setAsInteger(frame::CurrentCompany().toInt());
        q.paramByName(QStringLiteral("estacao")).setAsString(frame::ClientMachineName().toUpper());
        q.open();
        const QString tipo =
            q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("TIPO_LEITOR")).asString();
        if (tipoLeitor)
            *tipoLeitor = tipo;
        if (tipo != QLatin1String("S"))
            return true;
        frame::AplicaParametrosLeitor(q, ComPort1.settings);
        // A packet starts with STX and "<" and ends with ":" and ETX. The reset drops any partial
        // data from an earlier connection before the port opens.
        ComDataPacket1.startString = QByteArray("\x02<");
        ComDataPacket1.stopString = QByteArray(":\x03");
        ComDataPacket1.reset();
        ComPort1.open();
        return true;
    } catch (const std::exception&) {
        // Closing may fail as well, and that must not keep the message below from being shown.
        try {
            ComPort1.close();
        } catch (const std::exception&) {
        }
        plat::messageBox(kFalhaLeitor, QString(), plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
}

// Swallows errors, which lets the destructor call it without an exception escaping.
void TLeitorCheque::Fecha() {
    try {
        ComPort1.close();
    } catch (const std::exception&) {
    }
}

void TLeitorCheque::B_PortaClick() {
    try {
        // The port is closed while its settings are edited and opened again afterwards, whatever
        // the dialog returns. An error ends the click without a message.
        if (ComPort1.connected())
            ComPort1.close();
        plat::editSerialSettings(ComPort1.settings, tela_);
        if (!ComPort1.connected())
            ComPort1.open();
    } catch (const std::exception&) {
    }
}

}  // namespace settlement
