/*
 * Edits a carrier's electronic manifest settings: a switch, fields bound to the carrier's row, and
 * a grid with one manifest series per company. MostraDaLinha() copies the row into the two
 * controls that are not bound, and Abre() loads the series when the switch is on, so the switch
 * must be set before Abre() runs. Series rows share the table used by the transport documents tab,
 * and their changes stay cached until GravaSeries() or the delete handler writes them.
 * ChecaAntesDeGravar() then tests the carrier's row and the stored series before a save.
 */
#include "roles/U_Entidade2_Transportadora_Mdfe.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_Cte.h"

namespace roles {

namespace {

// Shown as the description when the category is blank or not found. It goes into a display field,
// while the code field itself stays as typed.
const char* const kNenhuma = "<Nenhuma>";

}  // namespace

AbaManifesto::AbaManifesto(TF_Entidade2_Transportadora& tela, QWidget* pagina) : tela_(tela) {
    // The two fixed lists are opened here, before monta() builds the combos that take their
    // choices from them.
    montaConsultas();
    monta(pagina);
}

void AbaManifesto::montaConsultas() {
    qryTipoEmitente.setName(QStringLiteral("qryTipoEmitente"));
    // A fixed list that reads no table. The codes are compared as numbers elsewhere: 0 is refused
    // by ChecaAntesDeGravar(), 1 makes the RNTRC mandatory and 2 locks the carrier type.
    qryTipoEmitente.sql().setText(QStringLiteral(
        "SELECT CODIGO, DESCRICAO\n"
        "  FROM (VALUES (0, 'Nenhum'), (1, 'Prestação de Serviço de Transporte'),\n"
        "               (2, 'Não Prestação de Serviço de Transporte')) AS T (CODIGO, DESCRICAO)\n"
        " ORDER BY CODIGO"));
    qryTipoEmitente.open();
    Q_tipoTransportador.setName(QStringLiteral("Q_tipoTransportador"));
    // ORDEM exists just to fix the order of the choices. Sorting by CODIGO would give CTC, ETC,
    // NS, TAC and put "Não selecionado" third instead of first.
    Q_tipoTransportador.sql().setText(QStringLiteral(
        "SELECT CODIGO, DESCRICAO\n"
        "  FROM (VALUES (1, 'NS', 'Não selecionado'), (2, 'ETC', 'ETC'), (3, 'TAC', 'TAC'),\n"
        "               (4, 'CTC', 'CTC')) AS T (ORDEM, CODIGO, DESCRICAO)\n"
        " ORDER BY ORDEM"));
    Q_tipoTransportador.open();

    plat::Query& q = Q_SerieEmpresa;
    q.setName(QStringLiteral("Q_SerieEmpresa"));
    // One row per company holds the manifest series and the two transport document series. The
    // latter are not shown in this grid, but the delete handler needs them to decide whether the
    // row may go.
    q.sql().setText(QStringLiteral(
        "SELECT C.SEQUENCIAL_TRANSPORTADORA_CTE, C.SEQUENCIAL_TRANSPORTADORA, C.CODIGO_EMPRESA,\n"
        "       C.SERIE_TRANSPORTE, C.SERIE_TRANSPORTE_FORA_ESTADO, C.SERIE_MDFE,\n"
        "       E.RAZAO_SOCIAL\n"
        "  FROM TALDA_VEN.TRANSPORTADORA_CTE C\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.SEQUENCIAL_TRANSPORTADORA = CAST(:SEQUENCIAL_TRANSPORTADORA AS numeric)\n"
        " ORDER BY C.SEQUENCIAL_TRANSPORTADORA_CTE"));
    // A row started from this tab has no document series yet, so SERIE_TRANSPORTE goes in as NULL
    // and SERIE_TRANSPORTE_FORA_ESTADO is not named at all.
    UPD_SerieEmpresa.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE,\n"
        "  SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, SERIE_TRANSPORTE, SERIE_MDFE)\n"
        "VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA,\n"
        "  NULL, :SERIE_MDFE)"));
    // Of the three series just SERIE_MDFE is set. Writing the others as well could put back old
    // values over what the documents tab has stored since this list was read.
    UPD_SerieEmpresa.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.TRANSPORTADORA_CTE\n"
        "   SET SEQUENCIAL_TRANSPORTADORA_CTE = :SEQUENCIAL_TRANSPORTADORA_CTE,\n"
        "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,\n"
        "       CODIGO_EMPRESA = :CODIGO_EMPRESA, SERIE_MDFE = :SERIE_MDFE\n"
        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"));
    UPD_SerieEmpresa.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.TRANSPORTADORA_CTE\n"
        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"));
    // No afterPost handler is set here, so a post reaches the cache and no further.
    // GravaPendentes() must follow, as in GravaSeries(), before other queries can see the change.
    q.setCachedUpdates(true);
    q.setUpdateObject(&UPD_SerieEmpresa);
    // The grid has no column for the key or the carrier, so both are filled in when the row opens,
    // ahead of the company chosen in B_IncluiSerieEmpresaClick().
    q.afterInsert = [this](plat::DataSet& s) {
        Campo(s, "SEQUENCIAL_TRANSPORTADORA_CTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_TRANSPORTADORA_CTE"))));
        Campo(s, "SEQUENCIAL_TRANSPORTADORA").setValue(plat::Value(tela_.CodigoTransportadora()));
    };
}

void AbaManifesto::monta(QWidget* p) {
    plat::DataSource* ds = &tela_.DsqryTransportadora;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    // A plain check box, not bound to MDFE_GERAR, because switching it changes several fields at
    // once. MostraDaLinha() sets it and cbxGerarManifestoClick() writes the field.
    cbxGerarManifesto =
        new plat::CheckBox(QStringLiteral("cbxGerarManifesto"),
                           QStringLiteral("Gerar Manifesto Eletrônico de Documentos Fiscais"), p);
    grade->addWidget(cbxGerarManifesto, linha++, 0, 1, 4);
    edtRntrcManifesto = new plat::DBEdit(QStringLiteral("edtRntrcManifesto"), p);
    edtRntrcManifesto->setDataField(ds, QStringLiteral("RNTRC"));
    edtRntrcManifesto->setMaxLength(8);
    registry::LinhaGrade(grade, linha, QStringLiteral("RNTRC"), {edtRntrcManifesto});
    // Not bound: 0 "Nenhum" is stored as no type.
    cbxTipoEmitente = new plat::DBLookupCombo(QStringLiteral("cbxTipoEmitente"), p);
    // MostraDaLinha() fills this combo and cbxTipoEmitenteCloseUp() writes the choice back. Code
    // that changes TIPO_EMITENTE must set the combo as well, or the two will differ.
    cbxTipoEmitente->setListSource(&dsTipoEmitente, QStringLiteral("CODIGO"),
                                   QStringLiteral("DESCRICAO"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Tipo Emitente"), {cbxTipoEmitente});
    dbTpTrnsp = new plat::DBLookupCombo(QStringLiteral("dbTpTrnsp"), p);
    dbTpTrnsp->setListSource(&DS_tipoTransportador, QStringLiteral("CODIGO"),
                             QStringLiteral("DESCRICAO"));
    dbTpTrnsp->setDataField(ds, QStringLiteral("TIPO_TRANSPORTADOR"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Tipo Transportador"), {dbTpTrnsp});
    edtCategoriaPedido = new plat::DBEdit(QStringLiteral("edtCategoriaPedido"), p);
    edtCategoriaPedido->setDataField(ds, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    btnCategoriaPedido =
        new plat::SpeedButton(QStringLiteral("btnCategoriaPedido"), QStringLiteral("..."), p);
    txtCategoriaPedido = new plat::DBText(QStringLiteral("txtCategoriaPedido"), p);
    txtCategoriaPedido->setDataField(ds, QStringLiteral("DESCRICAO_CATEGORIA_PEDIDO"));
    Destaca(txtCategoriaPedido);
    registry::LinhaGrade(grade, linha, QStringLiteral("Categoria"),
                         {edtCategoriaPedido, btnCategoriaPedido, txtCategoriaPedido});
    cbxMDFeAutomatico =
        new plat::DBCheckBox(QStringLiteral("cbxMDFeAutomatico"),
                             QStringLiteral("Gerar Automaticamente MDFe no Faturamento"), p);
    cbxMDFeAutomatico->valueChecked = QStringLiteral("1");
    cbxMDFeAutomatico->valueUnchecked = QStringLiteral("0");
    cbxMDFeAutomatico->setDataField(ds, QStringLiteral("GERA_MDFE_AUTOMATICO"));
    grade->addWidget(cbxMDFeAutomatico, linha++, 0, 1, 4);

    auto* serie = new plat::GroupBox(QStringLiteral("gbSerieEmpresa"),
                                     QStringLiteral("Série por Empresa"), p);
    auto* coluna = new QVBoxLayout(serie);
    B_IncluiSerieEmpresa = representante::botao("B_IncluiSerieEmpresa", "Inclui", serie);
    B_IncluiSerieEmpresa->setHint(QStringLiteral("Inclui Empresa"));
    B_ExcluiSerieEmpresa = representante::botao("B_ExcluiSerieEmpresa", "Exclui", serie);
    B_ExcluiSerieEmpresa->setHint(QStringLiteral("Excluir Empresa"));
    representante::barra(coluna, {B_IncluiSerieEmpresa, B_ExcluiSerieEmpresa});
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 260},
        {QStringLiteral("SERIE_MDFE"), QStringLiteral("Série"), 70}};
    // Company and name come from the search in B_IncluiSerieEmpresaClick(), which leaves out
    // companies already listed. Typing a company here would get round that, so the series is the
    // one column left open.
    colunas[0].readOnly = true;
    colunas[1].readOnly = true;
    cxGridSerieEmpresa = new plat::DBGrid(QStringLiteral("cxGridSerieEmpresa"), serie);
    cxGridSerieEmpresa->setColumns(std::move(colunas));
    cxGridSerieEmpresa->setDataSource(&DS_SerieEmpresa);
    coluna->addWidget(cxGridSerieEmpresa, 1);
    grade->addWidget(serie, linha++, 0, 1, 4);
    // linha has already moved past the last widget, so linha - 1 is the row of the series group,
    // which takes the spare height.
    grade->setRowStretch(linha - 1, 1);

    cbxGerarManifesto->onClick = [this](QWidget&) { cbxGerarManifestoClick(); };
    cbxTipoEmitente->onChange = [this](QWidget&) { cbxTipoEmitenteCloseUp(); };
    LigaPesquisa(
        edtCategoriaPedido, btnCategoriaPedido, [this] { btnCategoriaPedidoClick(); },
        [this] { edtCategoriaPedidoExit(); });
    B_IncluiSerieEmpresa->onClick = [this](QWidget&) { B_IncluiSerieEmpresaClick(); };
    B_ExcluiSerieEmpresa->onClick = [this](QWidget&) { B_ExcluiSerieEmpresaClick(); };
    // Leaving the grid is what stores a typed series; there is no separate save button for the
    // list.
    cxGridSerieEmpresa->onExit = [this](QWidget&) { cxGridSerieEmpresaExit(); };
    TF_Entidade2_Transportadora::MenuDaLista(
        cxGridSerieEmpresa,
        {{"Inclui Empresa", "Ins", [this] { B_IncluiSerieEmpresaClick(); }},
         {"Excluir Empresa", "Ctrl+Del", [this] { B_ExcluiSerieEmpresaClick(); }}});
}

void AbaManifesto::Abre() {
    plat::Query& q = Q_SerieEmpresa;
    // Drops both the row being typed and the posted rows still in the cache. Call GravaSeries()
    // first if they are to be kept.
    if (q.active()) {
        if (q.editing())
            q.cancel();
        q.cancelUpdates();
    }
    q.close();
    // With the switch off the query stays closed: the grid is empty, and the include, delete and
    // store methods return early because they test active().
    if (cbxGerarManifesto->isChecked()) {
        q.paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
            .setValue(plat::Value(tela_.CodigoTransportadora()));
        q.open();
    }
    HabilitaExclusaoSerieEmpresa();
}

void AbaManifesto::HabilitaExclusaoSerieEmpresa() {
    // The delete button needs the switch on and at least one row. Nothing updates it by itself, so
    // each method that opens, adds to or removes from the list calls this afterwards. The active()
    // test comes before isEmpty() so that a closed query is not asked about its rows.
    B_ExcluiSerieEmpresa->setEnabled(cbxGerarManifesto->isChecked() && Q_SerieEmpresa.active() &&
                                     !Q_SerieEmpresa.isEmpty());
}

void AbaManifesto::MostraDaLinha() {
    plat::DataSet& t = tela_.QryTransportadora;
    const bool ligado = Campo(t, "MDFE_GERAR").asInteger() == 1;
    // If setting the box runs the click handler, tela_.AcionaEventoCbxManifesto decides whether
    // that handler edits the row or just reloads the list.
    cbxGerarManifesto->setChecked(ligado);
    // A null type is shown as 0, "Nenhum", so the combo has a choice selected even for a row where
    // no type was ever stored.
    const qint64 tipo =
        Campo(t, "TIPO_EMITENTE").isNull() ? 0 : Campo(t, "TIPO_EMITENTE").asInteger();
    cbxTipoEmitente->setKeyValue(plat::Value(tipo));
    libera(ligado);
    // Same rule as in cbxTipoEmitenteCloseUp(): type 2 names no carrier type. It is repeated here
    // because a row being shown has not gone through that handler.
    dbTpTrnsp->setEnabled(tipo != 2);
    HabilitaExclusaoSerieEmpresa();
}

// ---------------------------------------------------------------- the switch

void AbaManifesto::libera(bool ligado) {
    // The RNTRC edit is locked here with the rest and opened again below if the transport
    // documents are switched on, so the order matters. The test for Conhecimento covers a screen
    // where that tab does not exist yet. dbTpTrnsp is left out because it depends on the issuer
    // type, and the delete button because it also depends on the rows.
    TF_Entidade2_Transportadora::Libera(edtRntrcManifesto, ligado);
    TF_Entidade2_Transportadora::Libera(edtCategoriaPedido, ligado);
    cbxTipoEmitente->setEnabled(ligado);
    cxGridSerieEmpresa->setEnabled(ligado);
    B_IncluiSerieEmpresa->setEnabled(ligado);
    btnCategoriaPedido->setEnabled(ligado);
    cbxMDFeAutomatico->setEnabled(ligado);
    // The RNTRC is the transport documents' too.
    if (!ligado && tela_.Conhecimento &&
        tela_.Conhecimento->chkGerarConhecimentoTransporte->isChecked())
        TF_Entidade2_Transportadora::Libera(edtRntrcManifesto, true);
}

void AbaManifesto::cbxGerarManifestoClick() {
    const bool ligado = cbxGerarManifesto->isChecked();
    libera(ligado);
    // With the flag off the box was not changed as a user's edit, so the list is reloaded to match
    // it and the carrier's row is left alone.
    if (!tela_.AcionaEventoCbxManifesto) {
        Abre();
        return;
    }
    // The row must be in edit before any of the fields below can be set.
    tela_.EditaLinha();
    plat::DataSet& t = tela_.QryTransportadora;
    if (ligado) {
        Campo(t, "MDFE_GERAR").setValue(1);
        // Switching on keeps a type the row already has. The combo is not bound, so it is set by
        // hand in both branches.
        const qint64 tipo =
            Campo(t, "TIPO_EMITENTE").isNull() ? 0 : Campo(t, "TIPO_EMITENTE").asInteger();
        cbxTipoEmitente->setKeyValue(plat::Value(tipo));
    } else {
        cbxTipoEmitente->setKeyValue(plat::Value(0));
        Campo(t, "MDFE_GERAR").setValue(0);
        // Switching off empties the manifest's own data in the row, so nothing of it stays behind
        // the locked controls. The category's description is cleared along with its code.
        Campo(t, "MDFE_SERIE").clear();
        Campo(t, "TIPO_EMITENTE").setValue(0);
        Campo(t, "SEQUENCIAL_CATEGORIA_PEDIDO").clear();
        Campo(t, "DESCRICAO_CATEGORIA_PEDIDO").clear();
        // The RNTRC serves both kinds of document. With GERAR_CONHECIMENTO_TRANSPORTE at 1 it is
        // kept, and with 0 it is cleared because neither needs it.
        if (Campo(t, "GERAR_CONHECIMENTO_TRANSPORTE").asInteger() != 1)
            Campo(t, "RNTRC").clear();
        Campo(t, "GERA_MDFE_AUTOMATICO").setValue(0);
    }
    // Opens or closes the series list to match the switch. Unsaved series are dropped by this
    // call, but rows already stored are not deleted, so they are listed again if the switch is
    // turned back on.
    Abre();
}

// A manifest of someone who is no transport provider names no carrier type.
void AbaManifesto::cbxTipoEmitenteCloseUp() {
    tela_.EditaLinha();
    plat::DataSet& t = tela_.QryTransportadora;
    // A combo with nothing chosen is stored as 0, the same value as "Nenhum", so the field does
    // not end up null from here.
    const plat::Value tipo = cbxTipoEmitente->keyValue();
    Campo(t, "TIPO_EMITENTE").setValue(tipo.isNull() ? plat::Value(0) : tipo);
    // Choosing 2 sets the carrier type to "NS" and locks it. Going back to 1 unlocks the combo but
    // leaves "NS" in the field until the user picks another.
    const bool naoPresta = !tipo.isNull() && tipo.toInt() == 2;
    if (naoPresta)
        Campo(t, "TIPO_TRANSPORTADOR").setValue(QStringLiteral("NS"));
    dbTpTrnsp->setEnabled(!naoPresta);
}

// ---------------------------------------------------------------- category

void AbaManifesto::btnCategoriaPedidoClick() {
    if (!btnCategoriaPedido->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = edtCategoriaPedido;
    // The list is limited to categories with manifesto_eletronico = 1, the same condition
    // edtCategoriaPedidoExit() checks, so a code picked here is also accepted there.
    c.sql = QStringLiteral(
        "select sequencial_categoria_pedido \"Código\", descricao \"Descrição\" from "
        "talda_ven.categoria_pedido where manifesto_eletronico = 1 order by "
        "sequencial_categoria_pedido");
    c.campo = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The exit handler fills in the description for a picked code just as it does for a typed one.
    c.saida = [this] { edtCategoriaPedidoExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c, [this] { tela_.EditaLinha(); });
}

void AbaManifesto::edtCategoriaPedidoExit() {
    plat::DataSet& t = tela_.QryTransportadora;
    const QString codigo = Campo(t, "SEQUENCIAL_CATEGORIA_PEDIDO").asString().trimmed();
    plat::Field& descricao = Campo(t, "DESCRICAO_CATEGORIA_PEDIDO");
    // Passing through the edit changes nothing on a row nobody edits.
    if (!t.editing())
        return;
    // A blank category is accepted while editing. It is ChecaAntesDeGravar() that refuses it, and
    // only if the manifest is switched on.
    if (codigo.isEmpty()) {
        descricao.setValue(QString::fromLatin1(kNenhuma));
        return;
    }
    const plat::Value achada = frame::LookupValue(
        QStringLiteral("TALDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("MANIFESTO_ELETRONICO = 1"),
        plat::Value(codigo));
    // A category that exists but is not marked for manifests also ends here, because the lookup
    // carries that condition. The description is reset before the abort so that the former
    // category's name does not stay beside the wrong code.
    if (achada.isNull()) {
        frame::aviso(QStringLiteral("Categoria inválida ou não cadastrada."));
        descricao.setValue(QString::fromLatin1(kNenhuma));
        edtCategoriaPedido->setFocus();
        frame::aborta();
    }
    descricao.setValue(achada);
}

// ---------------------------------------------------------------- series per company

void AbaManifesto::B_IncluiSerieEmpresaClick() {
    // The query is closed while the switch is off, and a row cannot be appended to a closed query.
    if (!B_IncluiSerieEmpresa->isEnabled() || !Q_SerieEmpresa.active())
        return;
    // A row added a moment ago is stored first, so the list leaves its
    // company out.
    GravaSeries();
    // The carrier's code is the party's number, never typed text.
    frame::PesquisaCampo c;
    // The subquery reads the table, not the grid, so it does not see rows still in the cache. It
    // leaves out a company that has any row for this carrier, including one with just a document
    // series; that company is already in the grid, and its manifest series is typed there.
    c.sql = QStringLiteral(
                "SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                "  FROM TALDA_FIS.EMPRESA E\n"
                " WHERE NOT EXISTS (SELECT 1 FROM TALDA_VEN.TRANSPORTADORA_CTE C\n"
                "                    WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
                "                      AND C.SEQUENCIAL_TRANSPORTADORA = %1)\n"
                " ORDER BY E.CODIGO_EMPRESA")
                .arg(tela_.CodigoTransportadora());
    const plat::Value empresa = frame::PesquisaValor(c);
    // Nothing chosen means no row is opened, so no empty line is left in the list.
    if (empresa.isNull())
        return;
    plat::Query& q = Q_SerieEmpresa;
    q.append();
    Campo(q, "CODIGO_EMPRESA").setValue(empresa);
    // The name comes from a join in the SELECT, which does not run for a new row, so it is looked
    // up to be shown at once.
    Campo(q, "RAZAO_SOCIAL")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // This post leaves the row in the cache with no series yet. It is written when the user leaves
    // the grid or adds another company.
    q.post();
    HabilitaExclusaoSerieEmpresa();
}

void AbaManifesto::B_ExcluiSerieEmpresaClick() {
    plat::Query& q = Q_SerieEmpresa;
    if (!B_ExcluiSerieEmpresa->isEnabled() || !q.active() || q.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Excluir o Registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // The row may go only if neither document series is in use. With SERIE_TRANSPORTE at 1 and
    // SERIE_MDFE at 5, the row stays, keeps the 1 and has just the 5 cleared; with both document
    // series blank or zero, the whole row is removed.
    if (TF_Entidade2_Transportadora::VazioOuZero(Campo(q, "SERIE_TRANSPORTE")) &&
        TF_Entidade2_Transportadora::VazioOuZero(Campo(q, "SERIE_TRANSPORTE_FORA_ESTADO"))) {
        q.remove();
    } else {
        // The document series live in the same row: only the manifest's goes.
        frame::informa(QStringLiteral("Atenção a Série MDFe da empresa ") +
                       Campo(q, "CODIGO_EMPRESA").asString() +
                       QStringLiteral(" será apenas modificada para vazia, e não poderá ser "
                                      "excluída ") +
                       QStringLiteral("pois existe série configurada para esta mesma empresa na "
                                      "aba \"Conhecimento de Transporte\""));
        if (!q.editing())
            q.edit();
        Campo(q, "SERIE_MDFE").clear();
        q.post();
    }
    // Serves both branches: the removal and the cleared series are written to the database now,
    // without waiting for the user to leave the grid.
    frame::GravaPendentes(q);
    HabilitaExclusaoSerieEmpresa();
}

void AbaManifesto::GravaSeries() {
    plat::Query& q = Q_SerieEmpresa;
    if (!q.active())
        return;
    // The row being typed has to be posted into the cache first, because GravaPendentes() is there
    // to send what the cache holds. On a closed query the method does nothing, so callers need not
    // test the switch.
    if (q.editing())
        q.post();
    frame::GravaPendentes(q);
}

void AbaManifesto::cxGridSerieEmpresaExit() {
    // The series are stored before the documents tab reloads, since its series live in the same
    // rows and it would otherwise read them without these changes.
    GravaSeries();
    if (tela_.Conhecimento)
        tela_.Conhecimento->Abre();
}

// ---------------------------------------------------------------- before the save

void AbaManifesto::ChecaAntesDeGravar() {
    plat::DataSet& t = tela_.QryTransportadora;
    // None of the rules below apply to a carrier that issues no manifest.
    if (Campo(t, "MDFE_GERAR").asInteger() != 1)
        return;
    // Looks in the database, not in the grid, so a series still in the cache does not count and
    // GravaSeries() has to have run before this. One company with a series is enough, hence LIMIT
    // 1; the others may have none.
    const plat::Value serie = representante::consultaValor(
        QStringLiteral("SELECT 1\n"
                       "  FROM TALDA_VEN.TRANSPORTADORA_CTE C\n"
                       "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                       " WHERE C.SEQUENCIAL_TRANSPORTADORA = CAST(:CODIGO AS numeric)\n"
                       "   AND C.SERIE_MDFE IS NOT NULL\n"
                       " LIMIT 1"),
        {{"CODIGO", plat::Value(tela_.CodigoTransportadora())}});
    if (serie.isNull()) {
        frame::aviso(
            QStringLiteral("ATENÇÃO! É necessário informar o Número de Série na aba "
                           "Manifesto de Documentos Fiscais!"));
        // Here and in the checks below, the focus moves before aborta(), which ends the method:
        // just the first problem is reported, and the cursor is left on the control that needs
        // filling.
        TF_Entidade2_Transportadora::Foca(cxGridSerieEmpresa);
        frame::aborta();
    }
    const qint64 tipo =
        Campo(t, "TIPO_EMITENTE").isNull() ? 0 : Campo(t, "TIPO_EMITENTE").asInteger();
    // Just type 1, the transport provider, needs the RNTRC. Type 2 passes without it, and type 0
    // is caught by the next test.
    if (tipo == 1 && TF_Entidade2_Transportadora::VazioOuZero(Campo(t, "RNTRC"))) {
        frame::aviso(
            QStringLiteral("ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto "
                           "de Documentos Fiscais!"));
        TF_Entidade2_Transportadora::Foca(edtRntrcManifesto);
        frame::aborta();
    }
    // Null was turned into 0 above, so a type never chosen and an explicit "Nenhum" are refused
    // alike.
    if (tipo == 0) {
        frame::informa(
            QStringLiteral("ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" "
                           "na aba Manifesto de Documentos Fiscais!"));
        TF_Entidade2_Transportadora::Foca(cbxTipoEmitente);
        frame::aborta();
    }
    // Tests the code and not the description, which may read "<Nenhuma>" and so is not empty when
    // there is no category.
    if (TF_Entidade2_Transportadora::VazioOuZero(Campo(t, "SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        frame::informa(
            QStringLiteral("ATENÇÃO: É necessário informar o campo \"Categoria\" na "
                           "aba Manifesto de Documentos Fiscais!"));
        TF_Entidade2_Transportadora::Foca(edtCategoriaPedido);
        frame::aborta();
    }
}

}  // namespace roles
