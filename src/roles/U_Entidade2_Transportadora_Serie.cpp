/*
 * Builds the form that edits the document series one company uses with the carrier, and fits it to
 * the carrier's settings whenever it is shown. The fields belong to the query of the
 * AbaConhecimento passed in, and the carrier's own row is reached through that tab's screen, so
 * both must be open before FormShow runs. Leaving the company field fetches the company's name;
 * leaving the manifest series only changes how that field is aligned.
 */
#include "roles/U_Entidade2_Transportadora_Serie.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_Cte.h"

namespace roles {

// Set by the constructor and reset by the destructor, so it is null when no such form exists.
TF_Entidade2_Transportadora_Serie* F_Entidade2_Transportadora_Serie = nullptr;

TF_Entidade2_Transportadora_Serie::TF_Entidade2_Transportadora_Serie(QWidget* owner,
                                                                     AbaConhecimento& aba)
    : TF_DetailGrid5(owner), aba_(aba) {
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_Serie"));
    setCaption(QStringLiteral("Detalhes Configuração por Empresa"));
    F_Entidade2_Transportadora_Serie = this;
    plat::DataSource* ds = &aba.dsQryTransportadora_Serie;
    // A maximo of 0 leaves the control's own length limit in place, as for the company code; the
    // three series fields pass 3.
    const auto edita = [&](const char* nome, const char* campo, int maximo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campo));
        if (maximo)
            e->setMaxLength(maximo);
        return e;
    };
    txtCodigo = new plat::DBText(QStringLiteral("txtCodigo"), body());
    txtCodigo->setDataField(ds, QStringLiteral("SEQUENCIAL_TRANSPORTADORA_CTE"));
    registry::LinhaRotulada(*this, "Código", {txtCodigo});
    edtNomeEmpresa = edita("edtNomeEmpresa", "CODIGO_EMPRESA", 0);
    SpeedButton3 =
        new plat::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("..."), body());
    txtRazaoSocial = new plat::DBText(QStringLiteral("txtRazaoSocial"), body());
    txtRazaoSocial->setDataField(ds, QStringLiteral("RAZAO_SOCIAL"));
    Destaca(txtRazaoSocial);
    registry::LinhaRotulada(*this, "Empresa", {edtNomeEmpresa, SpeedButton3, txtRazaoSocial});
    edtSerie = edita("edtSerie", "SERIE_TRANSPORTE", 3);
    registry::LinhaRotulada(*this, "Série", {edtSerie});
    edtSerieForaEstado = edita("edtSerieForaEstado", "SERIE_TRANSPORTE_FORA_ESTADO", 3);
    registry::LinhaRotulada(*this, "Série Fora do Estado", {edtSerieForaEstado});
    edtMDFE = edita("edtMDFE", "SERIE_MDFE", 3);
    edtMDFE->onExit = [this](QWidget&) { edtMDFEExit(); };
    registry::LinhaRotulada(*this, "Série MDFE", {edtMDFE});
    bodyLayout()->addStretch();
    LigaPesquisa(
        edtNomeEmpresa, SpeedButton3, [this] { SpeedButton3Click(); },
        [this] { edtNomeEmpresaExit(); });
    FirstTabField = edtNomeEmpresa;
    resize(520, 230);
}

TF_Entidade2_Transportadora_Serie::~TF_Entidade2_Transportadora_Serie() {
    // Compared first so that a form constructed later keeps its pointer when this one goes away.
    if (F_Entidade2_Transportadora_Serie == this)
        F_Entidade2_Transportadora_Serie = nullptr;
}

void TF_Entidade2_Transportadora_Serie::FormShow() {
    TF_DetailGrid5::FormShow();
    plat::Query& q = aba_.qryTransportadora_Serie;
    // The flag is on the carrier, not on the company's row, so it holds for the series of all its
    // companies. Any value other than 1 closes the field.
    const bool foraDoEstado =
        Campo(aba_.tela().QryTransportadora, "UTILIZA_SERIE_TRAN_FORA_ESTADO").asInteger() == 1;
    TF_Entidade2_Transportadora::Libera(edtSerieForaEstado, foraDoEstado);
    // Only a row in Edit state loses its out-of-state series; one being inserted is left alone.
    // For example, a row holding series 2 has it cleared on showing if the carrier's flag is 0,
    // and the change waits in the row for the save.
    if (!foraDoEstado && q.state() == plat::DataSet::State::Edit)
        Campo(q, "SERIE_TRANSPORTE_FORA_ESTADO").clear();
    // No exit event has happened yet, so the alignment for the row just opened is set by hand.
    edtMDFEExit();
}

void TF_Entidade2_Transportadora_Serie::SpeedButton3Click() {
    frame::PesquisaCampo c;
    c.edit = edtNomeEmpresa;
    c.sql = QStringLiteral(
        " select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
        "talda_fis.empresa ");
    c.campo = QStringLiteral("CODIGO_EMPRESA");
    c.saida = [this] { edtNomeEmpresaExit(); };
    frame::Pesquisa(aba_.qryTransportadora_Serie, c);
}

void TF_Entidade2_Transportadora_Serie::edtNomeEmpresaExit() {
    plat::Query& q = aba_.qryTransportadora_Serie;
    if (!q.editing())
        return;
    // The lookup result is written as it comes: an unknown code gives Null and blanks the name,
    // with no warning and without clearing the code.
    Campo(q, "RAZAO_SOCIAL")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), Campo(q, "CODIGO_EMPRESA").value()));
}

void TF_Entidade2_Transportadora_Serie::edtMDFEExit() {
    // Tests the field of the row, not the text in the control: a stored series is aligned right, a
    // Null one left.
    const bool definida = !Campo(aba_.qryTransportadora_Serie, "SERIE_MDFE").isNull();
    edtMDFE->setAlignment(definida ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace roles
