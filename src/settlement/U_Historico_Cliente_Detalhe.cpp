#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QGridLayout>
#include <QLabel>

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace settlement {

namespace {

struct Campo {
    const char* rotulo;
    const char* campo;
};

// What the window shows, label and column, in order.
const Campo kCampos[] = {
    {"Código", "CODIGO_CLIENTE"},
    {"Razão Social", "RAZAO_SOCIAL"},
    {"Fantasia", "NOME_FANTAZIA"},
    {"CNPJ/CPF", "CGC"},
    {"Bloqueio", "TIPO_BLOQUEIO"},
    {"Situação", "MOTIVO_BLOQUEIO"},
    {"Motivo", "MOTIVO"},
    {"Data Bloqueio", "DATA_BLOQUEIO"},
    {"Crédito Total", "VALOR_CREDITO_TOTAL"},
    {"Débito Financeiro", "VALOR_DEBITO_FINANCEIRO"},
    {"Saldo Limite", "SALDO_LIMITE"},
    {"Títulos Vencidos", "QTDE_TITULOS_VENCIDOS"},
    {"Valor Vencido", "VALOR_TITULOS_VENCIDOS"},
    {"Títulos em Atraso", "QTDE_TITULOS_ATRASO"},
    {"Valor em Atraso", "VALOR_TITULOS_ATRASO"},
};

}  // namespace

TF_Historico_Cliente_Detalhe::TF_Historico_Cliente_Detalhe(QWidget* owner)
    : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe"));
    setCaption(QStringLiteral("Histórico de Crédito do Cliente"));
    SpeedButton1 =
        ToolBar1->insertButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cliente"),
                               QStringLiteral("Cadastro do cliente"), nullptr);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar"), nullptr);
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    resize(520, 420);
}

void TF_Historico_Cliente_Detalhe::setMainTable(plat::DataSource* source) {
    MainTable = source ? dynamic_cast<plat::Query*>(source->dataSet()) : nullptr;
    if (source == fonte_)
        return;
    fonte_ = source;
    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    int linha = 0;
    for (const Campo& c : kCampos) {
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), painel), linha, 0);
        auto* t =
            new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(c.campo), painel);
        t->setDataField(source, QString::fromLatin1(c.campo));
        grade->addWidget(t, linha, 1);
        ++linha;
    }
    bodyLayout()->addWidget(painel, 1);
}

void TF_Historico_Cliente_Detalhe::SpeedButton1Click() {
    // The client screen comes with the entity registry.
    plat::messageDlg(QStringLiteral("Esta ação ainda não está disponível nesta versão."),
                     plat::MsgType::Information, plat::Btn::Ok);
}

}  // namespace settlement
