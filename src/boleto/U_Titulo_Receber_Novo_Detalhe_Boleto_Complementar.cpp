/*
 * Fills a read-only summary of the title current in the detail form each time the dialog is shown.
 * FormShow reads the open MainTable, keeps the values in the public fields for later use and
 * copies most of them to the widgets built by the constructor. It depends on the detail form being
 * there with its table open.
 */
#include "boleto/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <QFormLayout>

#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace boleto {

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner)
    : forms::TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setCaption(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    auto* dados = new QWidget(body());
    auto* form = new QFormLayout(dados);
    // Builds one locked edit and its row. Labels go through fromUtf8 because they carry accents;
    // the object names are plain ASCII.
    auto edit = [&](const char* nome, const char* rotulo) {
        auto* e = new plat::Edit(QString::fromLatin1(nome), dados);
        e->setReadOnly(true);
        form->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    lblCliente = new plat::Label(QStringLiteral("lblCliente"), QString(), dados);
    form->addRow(QStringLiteral("Cliente"), lblCliente);
    edtContaContabil = edit("edtContaContabil", "Conta Contábil");
    edtEspecieCobranca = edit("edtEspecieCobranca", "Espécie Cobrança");
    edtBanco = edit("edtBanco", "Banco");
    edtContaCorrente = edit("edtContaCorrente", "Conta Corrente");
    bodyLayout()->addWidget(dados);
    bodyLayout()->addStretch(1);
}

// The title current in the detail form; the correspondent bank and account
// when the title is collected through one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow() {
    forms::TF_Consult_Form5::FormShow();
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = receivables::F_Titulo_Receber_Novo_Detalhe;
    // Without an open title table the fields and widgets keep whatever they held before.
    if (!d || !d->MainTable || !d->MainTable->active())
        return;
    plat::DataSet& t = *d->MainTable;
    // A null column becomes an empty Value, so a value from a previously shown title does not
    // linger.
    auto valor = [&](const char* campo) {
        const plat::Field& f = t.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? plat::Value() : f.value();
    };
    CodigoCliente = valor("CODIGO_CLIENTE");
    RazaoSocialCliente = t.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString();
    CodigoEmpenho = valor("CODIGO_EMPENHO");
    IdEspecieCobranca = valor("ID_ESPECIE_COBRANCA");
    // One column decides for bank, account number and account sequential together, so the three
    // cannot come from different sources.
    const bool correspondente = !t.fieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).isNull();
    if (correspondente) {
        CodigoBanco = valor("BANCO_CORRESPONDENTE");
        NumeroConta = t.fieldByName(QStringLiteral("NUMERO_CONTA_CORRES")).asString();
        SequencialContaCorrente = valor("SEQ_CONTA_CORRESPONDENTE");
    } else {
        CodigoBanco = valor("CODIGO_BANCO");
        NumeroConta = t.fieldByName(QStringLiteral("NUMERO_CONTA")).asString();
        SequencialContaCorrente = valor("SEQUENCIAL_CONTA_CORRENTE");
    }
    // Client 15 named "Cliente X" is shown as "15 - Cliente X".
    lblCliente->setCaption(CodigoCliente.toString() + QStringLiteral(" - ") + RazaoSocialCliente);
    // This edit shows the CODIGO_EMPENHO column under the label "Conta Contábil".
    edtContaContabil->setText(CodigoEmpenho.toString());
    edtEspecieCobranca->setText(IdEspecieCobranca.toString());
    edtBanco->setText(CodigoBanco.toString());
    // The account number is what the user sees; SequencialContaCorrente is kept in its field
    // without being displayed.
    edtContaCorrente->setText(NumeroConta);
}

}  // namespace boleto
