#include "settlement/U_Cheque_Detalhe.h"

#include <QGridLayout>
#include <QLabel>

#include "db/DataSource.h"
#include "settlement/U_Cheque.h"

namespace settlement {

TF_Cheque_Detalhe::TF_Cheque_Detalhe(QWidget* owner, plat::DataSource* cheque)
    : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Cheque_Detalhe"));
    setCaption(QStringLiteral("Cheque Pré-Datado"));
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar"), nullptr);
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    int linha = 0;
    auto edit = [&](const char* nome, const char* rotulo, const char* campo) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), painel), linha, 0);
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), painel);
        e->setDataField(cheque, QString::fromLatin1(campo));
        grade->addWidget(e, linha, 1);
        return e;
    };
    auto texto = [&](const char* campo) {
        auto* t = new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), painel);
        t->setDataField(cheque, QString::fromLatin1(campo));
        grade->addWidget(t, linha, 3);
    };
    DBEdit8 = edit("DBEdit8", "Empresa", "CODIGO_EMPRESA");
    b_Empresa = new plat::SpeedButton(QStringLiteral("b_Empresa"), QStringLiteral("..."), painel);
    grade->addWidget(b_Empresa, linha, 2);
    texto("RAZAO_SOCIAL_EMPRESA");
    ++linha;
    DBEdit20 = edit("DBEdit20", "Espécie", "CODIGO_ESPECIE");
    B_Especie = new plat::SpeedButton(QStringLiteral("B_Especie"), QStringLiteral("..."), painel);
    grade->addWidget(B_Especie, linha, 2);
    texto("DESCRICAO_ESPECIE");
    ++linha;
    DBEdit12 = edit("DBEdit12", "Cliente", "CODIGO_CLIENTE");
    texto("RAZAO_SOCIAL_CLIENTE");
    ++linha;
    DBEdit7 = edit("DBEdit7", "Número Cheque", "NUMERO_CHEQUE");
    ++linha;
    DBEdit9 = edit("DBEdit9", "Banco", "CODIGO_BANCO");
    ++linha;
    DBEdit2 = edit("DBEdit2", "Agência", "CODIGO_AGENCIA");
    ++linha;
    DBEdit3 = edit("DBEdit3", "Conta", "NUMERO_CONTA");
    ++linha;
    DBEdit6 = edit("DBEdit6", "Valor", "VALOR");
    ++linha;
    grade->addWidget(new QLabel(QStringLiteral("Vencimento"), painel), linha, 0);
    texto("VENCIMENTO");
    ++linha;
    grade->addWidget(new QLabel(QStringLiteral("Emitente"), painel), linha, 0);
    texto("EMITENTE");
    ++linha;
    DBCheckBox1 =
        new plat::DBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Em custódia"), painel);
    DBCheckBox1->valueChecked = QStringLiteral("1");
    DBCheckBox1->setDataField(cheque, QStringLiteral("CUSTODIA"));
    grade->addWidget(DBCheckBox1, linha, 1);
    bodyLayout()->addWidget(painel, 1);
    resize(560, 400);
}

TF_Cheque_Detalhe::~TF_Cheque_Detalhe() {
    if (F_Cheque_Detalhe == this)
        F_Cheque_Detalhe = nullptr;
}

}  // namespace settlement
