#include "serial/SerialSettingsDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "ui/Buttons.h"
#include "ui/Choices.h"

namespace plat {

namespace {

const QStringList kVelocidades = {QStringLiteral("2400"),  QStringLiteral("4800"),
                                  QStringLiteral("9600"),  QStringLiteral("14400"),
                                  QStringLiteral("19200"), QStringLiteral("38400"),
                                  QStringLiteral("57600"), QStringLiteral("115200")};
const QStringList kBitsDados = {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("8")};
const QStringList kBitsParada = {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")};
const QStringList kParidades = {QStringLiteral("Nenhuma"), QStringLiteral("Par"),
                                QStringLiteral("Ímpar"), QStringLiteral("Marca"),
                                QStringLiteral("Espaço")};
const QStringList kFluxos = {QStringLiteral("Nenhum"), QStringLiteral("Hardware"),
                             QStringLiteral("Software")};

ComboBox* combo(const char* name, const QStringList& items, bool fixed, QWidget* parent) {
    auto* c = new ComboBox(QString::fromLatin1(name), parent);
    c->setItems(items);
    c->setDropDownList(fixed);
    return c;
}

}  // namespace

SerialSettingsDialog::SerialSettingsDialog(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("SerialSettingsDialog"));
    setCaption(QStringLiteral("Configuração da Porta"));
    auto* layout = new QFormLayout(this);
    Porta = combo("Porta",
                  {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                   QStringLiteral("COM4")},
                  false, this);
    Velocidade = combo("Velocidade", kVelocidades, true, this);
    BitsDados = combo("BitsDados", kBitsDados, true, this);
    BitsParada = combo("BitsParada", kBitsParada, true, this);
    Paridade = combo("Paridade", kParidades, true, this);
    ControleFluxo = combo("ControleFluxo", kFluxos, true, this);
    layout->addRow(QStringLiteral("Porta"), Porta);
    layout->addRow(QStringLiteral("Bits por segundo"), Velocidade);
    layout->addRow(QStringLiteral("Bits de dados"), BitsDados);
    layout->addRow(QStringLiteral("Bits de parada"), BitsParada);
    layout->addRow(QStringLiteral("Paridade"), Paridade);
    layout->addRow(QStringLiteral("Controle de fluxo"), ControleFluxo);
    B_OK = new Button(QStringLiteral("B_OK"), QStringLiteral("&OK"), this);
    B_Cancela = new Button(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    layout->addRow(botoes);
    B_OK->onClick = [this](QWidget&) { setModalResult(mrOk); };
    B_Cancela->onClick = [this](QWidget&) { setModalResult(mrCancel); };
}

void SerialSettingsDialog::load(const SerialSettings& s) {
    Porta->setText(s.port);
    Velocidade->setText(QString::number(s.baudRate));
    BitsDados->setItemIndex(kBitsDados.indexOf(QString::number(s.dataBits)));
    BitsParada->setItemIndex(static_cast<int>(s.stopBits));
    Paridade->setItemIndex(static_cast<int>(s.parity));
    ControleFluxo->setItemIndex(static_cast<int>(s.flowControl));
}

SerialSettings SerialSettingsDialog::result(SerialSettings s) const {
    if (!Porta->text().trimmed().isEmpty())
        s.port = Porta->text().trimmed();
    if (Velocidade->itemIndex() >= 0)
        s.baudRate = Velocidade->text().toInt();
    if (BitsDados->itemIndex() >= 0)
        s.dataBits = BitsDados->text().toInt();
    if (BitsParada->itemIndex() >= 0)
        s.stopBits = static_cast<StopBits>(BitsParada->itemIndex());
    if (Paridade->itemIndex() >= 0)
        s.parity = static_cast<Parity>(Paridade->itemIndex());
    if (ControleFluxo->itemIndex() >= 0)
        s.flowControl = static_cast<FlowControl>(ControleFluxo->itemIndex());
    return s;
}

bool editSerialSettings(SerialSettings& settings, QWidget* owner) {
    auto* dialog = Form::create<SerialSettingsDialog>(owner);
    dialog->load(settings);
    const bool ok = dialog->showModal() == mrOk;
    if (ok)
        settings = dialog->result(settings);
    dialog->release();
    return ok;
}

}  // namespace plat
