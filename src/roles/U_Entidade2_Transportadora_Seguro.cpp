/*
 * Builds the form that edits one insurance policy of a carrier and turns the insurer's code into
 * its name. The controls are bound to the data source of the AbaApolices given to the constructor,
 * so the form keeps no copy of the row and that tab must outlive it. A code typed in the field and
 * one picked in the search both lead to edtSeguradoraExit, which either fills NOME_SEGURADORA or
 * refuses the code. Nothing here stores the row; that is left to the base form.
 */
#include "roles/U_Entidade2_Transportadora_Seguro.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora_Apolices.h"

namespace roles {

// Points to the form constructed last, and is null while there is none.
TF_Entidade2_Transportadora_Seguro* F_Entidade2_Transportadora_Seguro = nullptr;

TF_Entidade2_Transportadora_Seguro::TF_Entidade2_Transportadora_Seguro(QWidget* owner,
                                                                       AbaApolices& aba)
    : TF_DetailGrid5(owner), aba_(aba) {
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_Seguro"));
    setCaption(QStringLiteral("Detalhes Transportadora Seguro"));
    F_Entidade2_Transportadora_Seguro = this;
    plat::DataSource* ds = &aba.DsQryTransportadora_Seguro;
    // Both helpers capture by reference and serve only during construction; the controls they
    // create get body() as parent and are bound to the same policy row.
    const auto edita = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    const auto data = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBDateEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campo));
        DataDoInicio(e);
        return e;
    };
    txtCodigo = new plat::DBText(QStringLiteral("txtCodigo"), body());
    txtCodigo->setDataField(ds, QStringLiteral("ID_TRANSPORTADORA_SEGURO"));
    registry::LinhaRotulada(*this, "Código", {txtCodigo});
    edtSeguradora = edita("edtSeguradora", "ID_SEGURADORA");
    btnSeguradora =
        new plat::SpeedButton(QStringLiteral("btnSeguradora"), QStringLiteral("..."), body());
    txtNomeSeguradora = new plat::DBText(QStringLiteral("txtNomeSeguradora"), body());
    txtNomeSeguradora->setDataField(ds, QStringLiteral("NOME_SEGURADORA"));
    Destaca(txtNomeSeguradora);
    registry::LinhaRotulada(*this, "Seguradora", {edtSeguradora, btnSeguradora, txtNomeSeguradora});
    edtNumeroApolice = edita("edtNumeroApolice", "NUMERO_APOLICE");
    registry::LinhaRotulada(*this, "Número Apólice", {edtNumeroApolice});
    edtDataContrato = data("edtDataContrato", "DATA_CONTRATO");
    registry::LinhaRotulada(*this, "Data Contrato", {edtDataContrato});
    edtDataValidade = data("edtDataValidade", "DATA_VALIDADE");
    registry::LinhaRotulada(*this, "Data Validade", {edtDataValidade});
    edtValorLimiteApolice = edita("edtValorLimiteApolice", "VALOR_LIMITE_APOLICE");
    registry::LinhaRotulada(*this, "Valor Garantia Apólice", {edtValorLimiteApolice});
    edtValorLimiteFracionado = edita("edtValorLimiteFracionado", "VALOR_LIMITE_FRACIONADO");
    registry::LinhaRotulada(*this, "Valor Garantia Fracionado", {edtValorLimiteFracionado});
    bodyLayout()->addStretch();
    // Connected only now because the edit and the button must both exist; the same exit handler is
    // also given to the search below.
    LigaPesquisa(
        edtSeguradora, btnSeguradora, [this] { btnSeguradoraClick(); },
        [this] { edtSeguradoraExit(); });
    FirstTabField = edtSeguradora;
    resize(520, 280);
}

TF_Entidade2_Transportadora_Seguro::~TF_Entidade2_Transportadora_Seguro() {
    // A newer form may have taken the pointer over, and destroying the older one must not erase
    // it.
    if (F_Entidade2_Transportadora_Seguro == this)
        F_Entidade2_Transportadora_Seguro = nullptr;
}

void TF_Entidade2_Transportadora_Seguro::btnSeguradoraClick() {
    frame::PesquisaCampo c;
    c.edit = edtSeguradora;
    c.sql = QStringLiteral(
        "SELECT S.ID_SEGURADORA \"Código\",                         S.NOME \"Nome\"          "
        "                      FROM TALDA_FIS.SEGURADORA S");
    c.campo = QStringLiteral("ID_SEGURADORA");
    // The picked code goes through the same check as a typed one, so the name shown beside it
    // follows.
    c.saida = [this] { edtSeguradoraExit(); };
    frame::Pesquisa(aba_.qryTransportadora_Seguro, c);
}

void TF_Entidade2_Transportadora_Seguro::edtSeguradoraExit() {
    plat::Query& q = aba_.qryTransportadora_Seguro;
    const plat::Field& id = Campo(q, "ID_SEGURADORA");
    // A row that is not being changed must not be written to, and a null or 0 code counts as no
    // insurer chosen, so neither leads to a lookup.
    if (!q.editing() || id.isNull() || id.asInteger() == 0)
        return;
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIS.SEGURADORA"), QStringLiteral("NOME"),
                           QStringLiteral("ID_SEGURADORA"), QString(), id.value());
    // A Null name means the code is not registered. Code and name are cleared together so that the
    // row keeps no half of the pair, and this comes before aborta because the assignment below is
    // meant for a found name only.
    if (nome.isNull()) {
        frame::aviso(QStringLiteral("Seguradora não Cadastrada no Sistema!"));
        Campo(q, "NOME_SEGURADORA").clear();
        Campo(q, "ID_SEGURADORA").clear();
        edtSeguradora->setFocus();
        frame::aborta();
    }
    Campo(q, "NOME_SEGURADORA").setValue(nome);
}

}  // namespace roles
