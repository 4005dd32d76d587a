// The serial bar-code reader of the modality editor: the station's port
// opened at each showing, every line read put into the paying bank's slip
// edit as if typed, and the lights of the slip sub-tabs following the port.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/ParametrosLeitor.h"
#include "frame/U_TALDA.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "serial/SerialSettingsDialog.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

const QString kFalhaLeitor = QStringLiteral(
    "Problemas ao abrir conexão com o leitor de CodBar!\r"
    "Verifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" desta "
    "Tela!");
const QString kSemBanco =
    QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");

// Where a read code goes, by paying bank: on a utility or tax slip ("11")
// and on any other code. Bradesco's edits depend on its layout.
struct DestinoLeitura {
    int banco;
    int cnab240;  // 237 only: 1 the "CNAB 240" layout, 0 any other; -1 no test
    const char* arrecadacao;
    const char* boleto;
};

const DestinoLeitura kDestinos[] = {
    {1, -1, "edtCodBarBB", "edtCodBarBB"},
    {33, -1, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
    {41, -1, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
    {237, 1, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
    {237, 0, "ed_Codigo_Barra", "ed_Codigo_Barra"},
    {341, -1, "edtCodBarItau", "edtCodBarItau"},
    {356, -1, "edtCodBarReal", "edtCodBarReal"},
    {399, -1, "edtCodBarHSBC", "edtCodBarHSBC"},
    {409, -1, "edtCodBarUnb", "edtCodBarUnb"},
    {422, -1, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
    {637, -1, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
    {745, -1, "edtCodBarCtb", "edtCodBarCtb"},
    {756, -1, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
};

// A reader frames its line with blanks and control characters of its own.
QString SemMargens(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaLeitor() {
    ComPortLeitor.settings = plat::SerialSettings{
        .port = QStringLiteral("COM2"),
        .baudRate = 9600,
        .dataBits = 8,
        .parity = plat::Parity::None,
        .stopBits = plat::StopBits::One,
        .flowControl = plat::FlowControl::Hardware,
    };
    ComPortLeitor.onData = [this](const QByteArray& bytes) { ComDataPacketLeitor.feed(bytes); };
    // Packets come from the port's own signal: nothing may escape into the
    // event loop.
    ComDataPacketLeitor.onPacket = [this](const QString& packet) {
        plat::guard([&] { ComDataPacketLeitorPacket(packet); });
    };
    ComPortLeitor.onOpen = [this] { mostraLeitor(true); };
    ComPortLeitor.onClose = [this] { mostraLeitor(false); };

    Q_ParametroPerifericos.setName(QStringLiteral("Q_ParametroPerifericos"));
    Q_ParametroPerifericos.sql().setLines(
        {QStringLiteral("SELECT /*PRG #6018 */ * FROM talda_pcp.parametro_balanca"),
         QStringLiteral(" WHERE codigo_empresa = :codigo_empresa"),
         QStringLiteral("   AND estacao = :estacao")});

    const auto boleto = [this](PaginaBoleto p) -> QWidget* { return boletos.at(p).grupo; };
    const auto arrecadacao = [this](int banco) -> QWidget* { return arrecadacoes.at(banco).grupo; };
    criaLuzLeitor(boleto(PaginaBoleto::BradescoPagFor), "ComLed1", "lblCodBarBrd");
    criaLuzLeitor(boleto(PaginaBoleto::HSBC), "ComLed2", "lblCodBarHSBC");
    criaLuzLeitor(boleto(PaginaBoleto::BancoDoBrasil), "ComLed3", "lblCodBarBrasil");
    criaLuzLeitor(boleto(PaginaBoleto::Real), "ComLed4", "lblCodBarraReal");
    criaLuzLeitor(boleto(PaginaBoleto::Unibanco), "ComLed5", "lblCodBarraUnb");
    criaLuzLeitor(boleto(PaginaBoleto::Citibank), "ComLed6", "lblCodBarraCtb");
    criaLuzLeitor(boleto(PaginaBoleto::Itau), "ComLed7", "lblCodBarraItau");
    criaLuzLeitor(boleto(PaginaBoleto::Santander), "ComLed8", "lblCodBarraSantander");
    criaLuzLeitor(boleto(PaginaBoleto::BradescoCnab240), "ComLed9", "Label235");
    criaLuzLeitor(arrecadacao(237), "ComLed10", "Label263");
    criaLuzLeitor(arrecadacao(33), "ComLed11", "Label269");
    criaLuzLeitor(boleto(PaginaBoleto::Sofisa), "ComLed12", "lblSofisaLeitorCodBarraDesativado");
    criaLuzLeitor(boleto(PaginaBoleto::Banrisul), "ComLed13",
                  "lblBanrisulLeitorCodBarraDesativado");
    criaLuzLeitor(boleto(PaginaBoleto::Safra), "ComLed14", "lblSafraLeitorCodBarraDesativado");
    criaLuzLeitor(boleto(PaginaBoleto::Sicoob), "ComLedSicoob", "LblCodBarSicoob");
    criaLuzLeitor(arrecadacao(756), "ComLedCtoSicoob", "LblCodBarCtoSicoob");
    mostraLeitor(false);
}

// A light and its label at the foot of a slip group. The HSBC slip's layout
// label already bears the label's name: the light writes into that one.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaLuzLeitor(QWidget* grupo, const char* luz,
                                                       const char* rotulo) {
    const QString nomeRotulo = QString::fromLatin1(rotulo);
    auto* linha = new plat::Panel(QStringLiteral("pnlLeitor") + QString::fromLatin1(luz), grupo);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto* led = new plat::ComLed(QString::fromLatin1(luz), linha);
    h->addWidget(led);
    auto* label = dynamic_cast<plat::Label*>(grupo->findChild<QWidget*>(nomeRotulo));
    if (!label) {
        label = new plat::Label(nomeRotulo, QString(), linha);
        h->addWidget(label);
    }
    h->addStretch(1);
    if (auto* grade = qobject_cast<QGridLayout*>(grupo->layout()))
        grade->addWidget(linha, grade->rowCount(), 0, 1, qMax(1, grade->columnCount()));
    else if (grupo->layout())
        grupo->layout()->addWidget(linha);
    else
        (new QVBoxLayout(grupo))->addWidget(linha);
    luzesLeitor.push_back({led, label});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraLeitor(bool ligado) {
    const QString texto = ligado ? QStringLiteral("Leitor CodBar ativado")
                                 : QStringLiteral("Leitor CodBar desativado");
    for (const auto& [luz, rotulo] : luzesLeitor) {
        luz->setLit(ligado);
        rotulo->setText(texto);
    }
}

// The station's own settings, read at each showing. A station without a row
// works without the reader and is not told so.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar() {
    try {
        if (ComPortLeitor.connected())
            ComPortLeitor.close();
        plat::Query& q = Q_ParametroPerifericos;
        q.close();
        q.paramByName(QStringLiteral("codigo_empresa"))
            .setAsInteger(frame::CurrentCompany().toInt());
        q.paramByName(QStringLiteral("estacao")).setAsString(frame::ClientMachineName().toUpper());
        q.open();
        if (q.isEmpty()) {
            mostraLeitor(false);
            return;
        }
        frame::AplicaParametrosLeitor(q, ComPortLeitor.settings);
        ComDataPacketLeitor.startString.clear();
        ComDataPacketLeitor.stopString = QByteArray("\r\n");
        ComDataPacketLeitor.reset();
        ComPortLeitor.open();
    } catch (const std::exception&) {
        try {
            ComPortLeitor.close();
        } catch (const std::exception&) {
        }
        mostraLeitor(false);
        plat::messageBox(kFalhaLeitor, QString(), plat::MsgType::Error, plat::Btn::Ok);
    }
}

// The code lands in the edit as if typed; the clerk confirms it by leaving
// the edit or pressing Enter, which run the checks.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& Str) {
    const QString texto = SemMargens(Str);
    if (!MainTable || !MainTable->active())
        return;
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    const int codigo = banco.isNull() ? 0 : int(banco.asInteger());
    const bool cnab240 = leiaute_pagfor == QLatin1String("CNAB 240");
    const DestinoLeitura* destino = nullptr;
    for (const DestinoLeitura& d : kDestinos)
        if (d.banco == codigo && (d.cnab240 < 0 || (d.cnab240 == 1) == cnab240))
            destino = &d;
    if (!destino) {
        plat::messageBox(kSemBanco, QString(), plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    const bool arrecadacao = campo("MODALIDADE_PAGAMENTO").asString() == QLatin1String("11");
    const QString nome = QString::fromLatin1(arrecadacao ? destino->arrecadacao : destino->boleto);
    QWidget* alvo = findChild<QWidget*>(nome);
    if (auto* dados = dynamic_cast<plat::DBEdit*>(alvo)) {
        plat::DataSet& row = linha();
        if (!row.editing())
            row.edit();
        row.fieldByName(dados->link().fieldName()).setAsString(texto);
    } else if (auto* edit = dynamic_cast<plat::Edit*>(alvo)) {
        edit->setText(texto);
    }
}

// The settings chosen here serve this editor only; the next showing takes
// the station's row again.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick() {
    try {
        if (ComPortLeitor.connected())
            ComPortLeitor.close();
        plat::editSerialSettings(ComPortLeitor.settings, this);
        if (!ComPortLeitor.connected())
            ComPortLeitor.open();
    } catch (const std::exception&) {
    }
}

}  // namespace payment
