/*
 * Keeps the transport-document tab: the switches and tax fields on the carrier row, and a grid of
 * series per company held in a query of its own, whose changes are cached until they are applied.
 * Turning a switch both writes the carrier row and enables or locks the dependent controls, the
 * writing only while tela_.AcionaEventoChkBox is set. The manifest tab shares the company rows and
 * the RNTRC, so it is reopened after each change to the grid. Abre loads the grid, and
 * MostraDaLinha sets the switches from the row.
 */
#include "roles/U_Entidade2_Transportadora_Cte.h"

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
#include "roles/U_Entidade2_Transportadora_Apolices.h"
#include "roles/U_Entidade2_Transportadora_Mdfe.h"
#include "roles/U_Entidade2_Transportadora_Serie.h"

namespace roles {

AbaConhecimento::AbaConhecimento(TF_Entidade2_Transportadora& tela, QWidget* pagina) : tela_(tela) {
    // The query gets its text, cache and events before monta binds the grid to it; the series
    // window comes last, when the tab it receives is complete.
    montaConsulta();
    monta(pagina);
    // Unowned, so a read-only showing of the screen leaves its controls be.
    serie_ = plat::Form::create<TF_Entidade2_Transportadora_Serie>(nullptr, *this);
}

AbaConhecimento::~AbaConhecimento() {
    // The window has no owner to destroy it, so the tab releases it. A destructor that let an
    // exception out would end the program, hence the empty catch.
    try {
        serie_->release();
    } catch (...) {
    }
}

void AbaConhecimento::montaConsulta() {
    plat::Query& q = qryTransportadora_Serie;
    q.setName(QStringLiteral("qryTransportadora_Serie"));
    // RAZAO_SOCIAL comes from the join and is for display only: the insert and update statements
    // below leave it out. The inner join also hides a row whose company is not registered.
    q.sql().setText(QStringLiteral(
        "SELECT C.SEQUENCIAL_TRANSPORTADORA_CTE, C.SEQUENCIAL_TRANSPORTADORA, C.CODIGO_EMPRESA,\n"
        "       C.SERIE_TRANSPORTE, C.SERIE_TRANSPORTE_FORA_ESTADO, C.SERIE_MDFE,\n"
        "       E.RAZAO_SOCIAL\n"
        "  FROM TALDA_VEN.TRANSPORTADORA_CTE C\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.SEQUENCIAL_TRANSPORTADORA = CAST(:SEQUENCIAL_TRANSPORTADORA AS numeric)\n"
        " ORDER BY C.SEQUENCIAL_TRANSPORTADORA_CTE"));
    updQryTransportadora_Serie.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE,\n"
        "  SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, SERIE_TRANSPORTE,\n"
        "  SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE)\n"
        "VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA,\n"
        "  :SERIE_TRANSPORTE, :SERIE_TRANSPORTE_FORA_ESTADO, :SERIE_MDFE)"));
    // The row is found by the OLD_ value of its key, and the carrier's key is not updated, so an
    // edit can't move a series to another carrier.
    updQryTransportadora_Serie.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.TRANSPORTADORA_CTE\n"
        "   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, SERIE_TRANSPORTE = :SERIE_TRANSPORTE,\n"
        "       SERIE_TRANSPORTE_FORA_ESTADO = :SERIE_TRANSPORTE_FORA_ESTADO,\n"
        "       SERIE_MDFE = :SERIE_MDFE\n"
        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"));
    updQryTransportadora_Serie.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.TRANSPORTADORA_CTE\n"
        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"));
    // Posting a row changes only the cache; the statements above run when the updates are applied,
    // as GravaPendentes does after a delete or on leaving the grid. Code that posts without it
    // leaves the change pending.
    q.setCachedUpdates(true);
    q.setUpdateObject(&updQryTransportadora_Serie);
    // The key is drawn as soon as the row is inserted, not when it is applied, so a cancelled
    // insert leaves a gap in the sequence. The carrier's key comes from the screen, which must
    // already know its carrier.
    q.afterInsert = [this](plat::DataSet& s) {
        Campo(s, "SEQUENCIAL_TRANSPORTADORA_CTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_TRANSPORTADORA_CTE"))));
        Campo(s, "SEQUENCIAL_TRANSPORTADORA").setValue(plat::Value(tela_.CodigoTransportadora()));
    };
    q.beforePost = [this](plat::DataSet&) { qryTransportadora_SerieBeforePost(); };
}

void AbaConhecimento::monta(QWidget* pagina) {
    auto* layout = new QVBoxLayout(pagina);
    pcConhecimento = new plat::PageControl(QStringLiteral("pcConhecimento"), pagina);
    tsGeral = pcConhecimento->addPage(QStringLiteral("tsGeral"), QStringLiteral("Geral"));
    tsSeguro = pcConhecimento->addPage(QStringLiteral("tsSeguro"), QStringLiteral("Seguro"));
    tsCND = pcConhecimento->addPage(QStringLiteral("tsCND"), QStringLiteral("CND"));
    layout->addWidget(pcConhecimento);

    QWidget* p = tsGeral;
    plat::DataSource* ds = &tela_.DsqryTransportadora;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    const auto edita = [&](const char* nome, const char* campo, int maximo = 0) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), p);
        e->setDataField(ds, QString::fromLatin1(campo));
        if (maximo)
            e->setMaxLength(maximo);
        return e;
    };
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), p);
        t->setDataField(ds, QString::fromLatin1(campo));
        Destaca(t);
        return t;
    };
    chkGerarConhecimentoTransporte =
        new plat::CheckBox(QStringLiteral("chkGerarConhecimentoTransporte"),
                           QStringLiteral("Gerar Conhecimento de Transporte"), p);
    grade->addWidget(chkGerarConhecimentoTransporte, linha++, 0, 1, 4);
    edtSerie = edita("edtSerie", "SERIE_TRANSPORTE");
    registry::LinhaGrade(grade, linha, QStringLiteral("Série"), {edtSerie});
    ckbUtilizaSerieForaDoEstado = new plat::CheckBox(
        QStringLiteral("ckbUtilizaSerieForaDoEstado"),
        QStringLiteral("Série Específica para CTe's com  início de prestação fora do estado"), p);
    grade->addWidget(ckbUtilizaSerieForaDoEstado, linha++, 0, 1, 4);
    edtSerieForaEstado = edita("edtSerieForaEstado", "SERIE_TRANSPORTE_FORA_ESTADO", 3);
    registry::LinhaGrade(grade, linha, QStringLiteral("Série Fora do Estado"),
                         {edtSerieForaEstado});
    edtSituacaoTributariaPisCofins =
        edita("edtSituacaoTributariaPisCofins", "SITUACAO_TRIBUTARIA_PIS_COFINS", 3);
    btnPesquisaSituacaoTributariaPisCofins = new plat::SpeedButton(
        QStringLiteral("btnPesquisaSituacaoTributariaPisCofins"), QStringLiteral("..."), p);
    txtSituacaoTributaria = texto("txtSituacaoTributaria", "DESC_SITUACAO_PIS_COFIS");
    registry::LinhaGrade(grade, linha, QStringLiteral("Situação Tributária"),
                         {edtSituacaoTributariaPisCofins, btnPesquisaSituacaoTributariaPisCofins,
                          txtSituacaoTributaria});
    edtAliquotaPis = edita("edtAliquotaPis", "ALIQUOTA_PIS");
    registry::LinhaGrade(grade, linha, QStringLiteral("Alíquota PIS"), {edtAliquotaPis});
    edtAliquotaCofins = edita("edtAliquotaCofins", "ALIQUOTA_COFINS");
    registry::LinhaGrade(grade, linha, QStringLiteral("Alíquota COFINS"), {edtAliquotaCofins});
    edtRTNRC = edita("edtRTNRC", "RNTRC", 8);
    txtRntrcValidade = texto("txtRntrcValidade", "RNTRC_DATA_VALIDADE");
    txtRntrcSituacao = texto("txtRntrcSituacao", "RNTRC_SITUACAO");
    registry::LinhaGrade(grade, linha, QStringLiteral("RNTRC"),
                         {edtRTNRC, txtRntrcValidade, txtRntrcSituacao});

    pnlConfigEmpresa = new plat::Panel(QStringLiteral("pnlConfigEmpresa"), p);
    auto* coluna = new QVBoxLayout(pnlConfigEmpresa);
    btnIncluirconfempresa = representante::botao("btnIncluirconfempresa", "Inclui", p);
    btnIncluirconfempresa->setHint(QStringLiteral("Inclui Configuração por Empresa"));
    btnAlterarconfempresa = representante::botao("btnAlterarconfempresa", "Altera", p);
    btnAlterarconfempresa->setHint(QStringLiteral("Altera Configuração por Empresa"));
    btnExcluirconfempresa = representante::botao("btnExcluirconfempresa", "Exclui", p);
    btnExcluirconfempresa->setHint(QStringLiteral("Exclui Configuração por Empresa"));
    representante::barra(coluna,
                         {btnIncluirconfempresa, btnAlterarconfempresa, btnExcluirconfempresa});
    cxgConfigEmpresa =
        representante::grade("cxgConfigEmpresa", &dsQryTransportadora_Serie,
                             {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
                              {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 260},
                              {QStringLiteral("SERIE_TRANSPORTE"), QStringLiteral("Série"), 70},
                              {QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO"),
                               QStringLiteral("Série Fora Estado"), 110}},
                             pnlConfigEmpresa);
    coluna->addWidget(cxgConfigEmpresa, 1);
    grade->addWidget(pnlConfigEmpresa, linha++, 0, 1, 4);
    // linha has already moved past the panel, so the panel's own row is linha - 1; it takes the
    // spare height and the grid in it grows.
    grade->setRowStretch(linha - 1, 1);

    chkGerarConhecimentoTransporte->onClick = [this](QWidget&) {
        chkGerarConhecimentoTransporteClick();
    };
    ckbUtilizaSerieForaDoEstado->onClick = [this](QWidget&) { ckbUtilizaSerieForaDoEstadoClick(); };
    LigaPesquisa(
        edtSituacaoTributariaPisCofins, btnPesquisaSituacaoTributariaPisCofins,
        [this] { btnPesquisaSituacaoTributariaPisCofinsClick(); },
        [this] { edtSituacaoTributariaPisCofinsExit(); });
    btnIncluirconfempresa->onClick = [this](QWidget&) { btnIncluirconfempresaClick(); };
    btnAlterarconfempresa->onClick = [this](QWidget&) { btnAlterarconfempresaClick(); };
    btnExcluirconfempresa->onClick = [this](QWidget&) { btnExcluirconfempresaClick(); };
    cxgConfigEmpresa->onDblClick = [this](QWidget&) { btnAlterarconfempresaClick(); };
    cxgConfigEmpresa->onExit = [this](QWidget&) { cxgConfigEmpresaExit(); };
    // Menu entries, their shortcuts and the double click call the handlers directly instead of
    // pressing the buttons, which is why the handlers test for themselves whether button and panel
    // are enabled.
    TF_Entidade2_Transportadora::MenuDaLista(
        cxgConfigEmpresa, {{"Inclui", "Ins", [this] { btnIncluirconfempresaClick(); }},
                           {"Altera", "Alt+Enter", [this] { btnAlterarconfempresaClick(); }},
                           {"Exclui", "Ctrl+Del", [this] { btnExcluirconfempresaClick(); }}});
}

void AbaConhecimento::Abre() {
    plat::Query& q = qryTransportadora_Serie;
    // Drops the open edit first and then the cached changes, so nothing left over from one carrier
    // can be applied after the switch to another. On the first call the query is closed and there
    // is nothing to drop.
    if (q.active()) {
        if (q.editing())
            q.cancel();
        q.cancelUpdates();
    }
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        .setValue(plat::Value(tela_.CodigoTransportadora()));
    q.open();
}

void AbaConhecimento::MostraDaLinha() {
    plat::DataSet& t = tela_.QryTransportadora;
    // Only the value 1 checks a box. Both boxes are set before liberaConhecimento, which reads the
    // out-of-state box to decide about its series field.
    const bool cte = Campo(t, "GERAR_CONHECIMENTO_TRANSPORTE").asInteger() == 1;
    chkGerarConhecimentoTransporte->setChecked(cte);
    ckbUtilizaSerieForaDoEstado->setChecked(
        Campo(t, "UTILIZA_SERIE_TRAN_FORA_ESTADO").asInteger() == 1);
    liberaConhecimento(cte);
}

// ---------------------------------------------------------------- switches

void AbaConhecimento::liberaConhecimento(bool ligado) {
    for (plat::Edit* e : std::initializer_list<plat::Edit*>{
             edtSerie, edtSituacaoTributariaPisCofins, edtAliquotaPis, edtAliquotaCofins, edtRTNRC})
        TF_Entidade2_Transportadora::Libera(e, ligado);
    ckbUtilizaSerieForaDoEstado->setEnabled(ligado);
    btnPesquisaSituacaoTributariaPisCofins->setEnabled(ligado);
    pnlConfigEmpresa->setEnabled(ligado);
    if (tela_.Apolices)
        tela_.Apolices->LiberaSeguro(ligado);
    // The out-of-state series needs both switches. With documents off and the manifest on, the
    // loop above has locked the RNTRC and the last step frees it again, so that step must stay
    // after the loop.
    liberaForaDoEstado(ligado && ckbUtilizaSerieForaDoEstado->isChecked());
    // The RNTRC is the manifest's too.
    if (!ligado && tela_.Manifesto && tela_.Manifesto->cbxGerarManifesto->isChecked())
        TF_Entidade2_Transportadora::Libera(edtRTNRC, true);
}

void AbaConhecimento::liberaForaDoEstado(bool ligado) {
    TF_Entidade2_Transportadora::Libera(edtSerieForaEstado, ligado);
}

void AbaConhecimento::chkGerarConhecimentoTransporteClick() {
    const bool ligado = chkGerarConhecimentoTransporte->isChecked();
    // Documents off takes the out-of-state switch with it: unchecked here, it makes the handler
    // called near the end store 0 and clear that series too.
    if (!ligado)
        ckbUtilizaSerieForaDoEstado->setChecked(false);
    // While the flag is off, nothing is written and the row is not put into edit, but the controls
    // are still enabled or locked below.
    if (tela_.AcionaEventoChkBox) {
        tela_.EditaLinha();
        plat::DataSet& t = tela_.QryTransportadora;
        Campo(t, "GERAR_CONHECIMENTO_TRANSPORTE").setValue(ligado ? 1 : 0);
        if (ligado) {
            for (const char* c : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
                if (Campo(t, c).isNull())
                    Campo(t, c).setValue(0);
        } else {
            // Switching off empties the dependent columns, the looked-up description included. The
            // RNTRC survives while MDFE_GERAR is 1, because the manifest uses it too.
            for (const char* c : {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS",
                                  "DESC_SITUACAO_PIS_COFIS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
                Campo(t, c).clear();
            if (Campo(t, "MDFE_GERAR").asInteger() != 1)
                Campo(t, "RNTRC").clear();
        }
    }
    // Called directly so that the out-of-state columns are brought into line even when that box
    // did not change; liberaConhecimento then sets the controls from the final state of both
    // boxes.
    ckbUtilizaSerieForaDoEstadoClick();
    liberaConhecimento(ligado);
}

void AbaConhecimento::ckbUtilizaSerieForaDoEstadoClick() {
    const bool ligado = ckbUtilizaSerieForaDoEstado->isChecked();
    liberaForaDoEstado(ligado && chkGerarConhecimentoTransporte->isChecked());
    if (!tela_.AcionaEventoChkBox)
        return;
    tela_.EditaLinha();
    plat::DataSet& t = tela_.QryTransportadora;
    Campo(t, "UTILIZA_SERIE_TRAN_FORA_ESTADO").setValue(ligado ? 1 : 0);
    if (!ligado)
        Campo(t, "SERIE_TRANSPORTE_FORA_ESTADO").clear();
}

// ---------------------------------------------------------------- tax situation

void AbaConhecimento::btnPesquisaSituacaoTributariaPisCofinsClick() {
    // The search can also be reached from the edit itself, so a disabled button has to be tested
    // here.
    if (!btnPesquisaSituacaoTributariaPisCofins->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = edtSituacaoTributariaPisCofins;
    // Limited to OPERACAO = 'S', as is the description lookup in the exit handler; the two filters
    // have to match, or a code picked here could find no description there.
    c.sql = QStringLiteral(
        "SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM TALDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
        " WHERE OPERACAO = 'S'\n"
        "   AND UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY CODIGO_SITUACAO_PIS_COFINS");
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("SITUACAO_TRIBUTARIA_PIS_COFINS");
    c.saida = [this] { edtSituacaoTributariaPisCofinsExit(); };
    frame::Pesquisa(tela_.QryTransportadora, c, [this] { tela_.EditaLinha(); });
}

void AbaConhecimento::edtSituacaoTributariaPisCofinsExit() {
    tela_.EditaLinha();
    plat::DataSet& t = tela_.QryTransportadora;
    // Blanks count as no code: a value of two spaces becomes null, and the description goes with
    // it.
    const QString codigo = Campo(t, "SITUACAO_TRIBUTARIA_PIS_COFINS").asString().trimmed();
    if (codigo.isEmpty()) {
        Campo(t, "SITUACAO_TRIBUTARIA_PIS_COFINS").clear();
        Campo(t, "DESC_SITUACAO_PIS_COFIS").clear();
        return;
    }
    // A refused code is removed along with its description before the focus returns, so the row
    // does not go on holding it.
    if (!tela_.ValidaSituacaoTributaria()) {
        Campo(t, "SITUACAO_TRIBUTARIA_PIS_COFINS").clear();
        Campo(t, "DESC_SITUACAO_PIS_COFIS").clear();
        TF_Entidade2_Transportadora::Foca(edtSituacaoTributariaPisCofins);
        return;
    }
    Campo(t, "DESC_SITUACAO_PIS_COFIS")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"),
                                     QStringLiteral("OPERACAO = 'S'"), plat::Value(codigo)));
}

// ---------------------------------------------------------------- series per company

// The editor commits the party's transaction: the carrier row goes into its
// cache first, so what was typed there is checked and kept.
void AbaConhecimento::gravaTransportadoraAntes() {
    plat::DataSet& t = tela_.QryTransportadora;
    // post runs the carrier's checks, and one that aborts stops the caller before the editor
    // opens. edit then reopens the row so that the user can go on typing; a row not in edit is
    // left as it is.
    if (t.editing()) {
        t.post();
        t.edit();
    }
}

// A row that holds only a manifest series is no document configuration:
// it needs no out-of-state series.
void AbaConhecimento::qryTransportadora_SerieBeforePost() {
    // The switch is read from the carrier row, the series from the company row. With the switch at
    // 1, a row with series 5 and an empty out-of-state series is refused; with both series empty
    // it passes. That second case lets the delete handler clear both and post.
    if (Campo(tela_.QryTransportadora, "UTILIZA_SERIE_TRAN_FORA_ESTADO").asInteger() == 1 &&
        !TF_Entidade2_Transportadora::VazioOuZero(
            Campo(qryTransportadora_Serie, "SERIE_TRANSPORTE")) &&
        TF_Entidade2_Transportadora::VazioOuZero(
            Campo(qryTransportadora_Serie, "SERIE_TRANSPORTE_FORA_ESTADO"))) {
        frame::informa(
            QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!"));
        frame::aborta();
    }
}

void AbaConhecimento::btnIncluirconfempresaClick() {
    if (!btnIncluirconfempresa->isEnabled() || !pnlConfigEmpresa->isEnabled())
        return;
    // The carrier goes first, then the editor, then the manifest tab, which has to read the shared
    // rows again.
    gravaTransportadoraAntes();
    serie_->NovoRegistro(qryTransportadora_Serie);
    if (tela_.Manifesto)
        tela_.Manifesto->Abre();
}

void AbaConhecimento::btnAlterarconfempresaClick() {
    if (!btnAlterarconfempresa->isEnabled() || !pnlConfigEmpresa->isEnabled() ||
        qryTransportadora_Serie.isEmpty())
        return;
    gravaTransportadoraAntes();
    serie_->AlteraRegistro(qryTransportadora_Serie);
    if (tela_.Manifesto)
        tela_.Manifesto->Abre();
}

void AbaConhecimento::btnExcluirconfempresaClick() {
    plat::Query& q = qryTransportadora_Serie;
    if (!btnExcluirconfempresa->isEnabled() || !pnlConfigEmpresa->isEnabled() || q.isEmpty())
        return;
    // Runs before the question, so the carrier row is posted to its cache even when the answer is
    // no.
    gravaTransportadoraAntes();
    if (plat::messageBox(QStringLiteral("Deseja excluir a Série?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // Without a manifest series the whole row goes. With SERIE_TRANSPORTE 1 and SERIE_MDFE 7, the
    // row stays and keeps only the 7.
    if (Campo(q, "SERIE_MDFE").isNull()) {
        q.remove();
    } else {
        // The manifest series lives in the same row: only the document series go.
        frame::informa(QStringLiteral("Atenção as Séries da empresa ") +
                       Campo(q, "CODIGO_EMPRESA").asString() +
                       QStringLiteral(" serão apenas modificadas para vazia, e não poderão ser "
                                      "excluídas,") +
                       QStringLiteral("pois existe série MDFe configurada para esta mesma empresa "
                                      "na aba \"Manifesto de Documentos Fiscais\""));
        q.edit();
        Campo(q, "SERIE_TRANSPORTE").clear();
        Campo(q, "SERIE_TRANSPORTE_FORA_ESTADO").clear();
        q.post();
    }
    // Either way the change is only cached until this applies it; the manifest tab is reopened
    // afterwards so that it reads the result.
    frame::GravaPendentes(q);
    if (tela_.Manifesto)
        tela_.Manifesto->Abre();
}

void AbaConhecimento::cxgConfigEmpresaExit() {
    plat::Query& q = qryTransportadora_Serie;
    // A row still in edit when the focus leaves is posted and applied at once; if the before-post
    // check refuses it, the apply is not reached.
    if (q.editing()) {
        q.post();
        frame::GravaPendentes(q);
    }
    if (tela_.Manifesto)
        tela_.Manifesto->Abre();
}

}  // namespace roles
