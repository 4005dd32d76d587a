/*
 * Runs the screen of a third party, a FUNCIONARIO row of type TR belonging to the party open in
 * the entity screen. The constructor prepares the queries, builds the controls bound to them and
 * reads the person by the party's id, so the entity screen must already be open. FormShow then
 * fills what depends on the row and sets the locks for stored and dismissed people. Edits stay in
 * qryFuncionario until GravaTerceiro writes them, and the lists attached to the person come
 * through linhaPrimeiro, which stores the row before anything refers to its code.
 */
#include "roles/U_Entidade2_Terceiro.h"

#include <QVBoxLayout>

#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/DireitosFuncionario.h"
#include "roles/LinhaPessoa.h"
#include "roles/U_Entidade2_Funcionario_Referencias.h"
#include "ui/Dialogs.h"

namespace roles {

// Null while there is no such screen. CriaTelaTerceiro sets it, and the screen clears it on the
// way out only if it still points to itself, so an old screen destroyed late does not wipe the
// pointer to a newer one.
TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;

namespace {

// The row's own columns, written on insert and on every change.
const QStringList kColunasLinhaTerceiro = {"CODIGO_FUNCIONARIO",
                                           "CODIGO_EMPRESA",
                                           "CODIGO_RE",
                                           "NOME",
                                           "SITUACAO",
                                           "TIPO",
                                           "ID_ENTIDADE",
                                           "CODIGO_BANCO",
                                           "ID_FPAS",
                                           "ID_NACIONALIDADE",
                                           "ID_GRAU_INSTRUCAO",
                                           "ID_ESTADO_CIVIL",
                                           "ID_TIPO_AVISO",
                                           "ID_VINCULO_EMPREGATICIO",
                                           "ID_NACIONALIDADE_PAI",
                                           "ID_NACIONALIDADE_MAE",
                                           "ID_TIPO_PAGAMENTO",
                                           "ID_COR_RACA",
                                           "ID_OCORRENCIA_SEFIP",
                                           "ID_CATEGORIA_TRABALHADOR",
                                           "ID_CAGED_DEMISSAO",
                                           "NUMERO_CARTEIRA_TRABALHO",
                                           "SERIE_CARTEIRA_TRABALHO",
                                           "DATA_EMISSAO_CARTEIRA",
                                           "UF_EMISSAO_CARTEIRA",
                                           "NOME_PAI",
                                           "NOME_MAE",
                                           "LOCAL_NASCIMENTO",
                                           "UF_NASCIMENTO",
                                           "NUMERO_CARTEIRA_RESERVISTA",
                                           "CATEGORIA_RESERVISTA",
                                           "TITULO_ELEITOR",
                                           "ZONA_TITULO_ELEITOR",
                                           "SECAO_TITULO_ELEITOR",
                                           "DATA_CHEGADA",
                                           "CASADO_BRASILEIRO",
                                           "NATURALIZADO",
                                           "NOME_CONJUGE",
                                           "NUMERO_PIS",
                                           "SEXO",
                                           "CONTA_FGTS",
                                           "CODIGO_AGENCIA",
                                           "CONTA_BANCARIA",
                                           "ORGAO_EMISSOR_RG",
                                           "DATA_EMISSAO_RG",
                                           "UF_EMISSAO_RG",
                                           "DEFICIENTE_FISICO",
                                           "CODIGO_BANCO_FGTS",
                                           "CODIGO_AGENCIA_FGTS",
                                           "DIGITO_AGENCIA",
                                           "DIGITO_CONTA_BANCARIA",
                                           "DIGITO_AGENCIA_FGTS",
                                           "DIGITO_CONTA_FGTS",
                                           "TIPO_DEFICIENCIA",
                                           "CNH",
                                           "GRUPO_SANGUINEO",
                                           "TIPO_CONTA",
                                           "REFERENCIA_NUMERICA",
                                           "DATA_VALIDADE_CNH",
                                           "RECEBE_HORA_EXTRA",
                                           "RECEBE_ADIANTAMENTO_SALARIAL",
                                           "CONTRIBUI_SINDICAL",
                                           "CODIGO_FUNCAO",
                                           "CODIGO_SEGURO",
                                           "ID_SEGURADORA",
                                           "DATA_VIGENCIA_SEGURO"};

// Set when the row is made and never changed by this screen.
const QStringList kSoNaInclusaoTerceiro = {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO",
                                           "CODIGO_SECAO",     "GERENTE_VENDAS",
                                           "APONTAMENTO_BIS",  "MOTIVO_DEMISSAO"};
// Taken out of the update list by colunasAlteracaoTerceiro. They are not added to the insert list
// by name, so they are written on insert only as part of ColunasPerfil.
const QStringList kPerfilSoNaInclusaoTerceiro = {
    "PERMITE_ENCERRAR_ROMANEIO_EXP", "PERMITE_INF_QTDE_GANCHOS_ROMAN",
    "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"};

// The three lists may overlap, and PostgreSQL refuses an INSERT that names a column twice, hence
// the removal of repeats. A column added to kColunasLinhaTerceiro reaches both the insert and the
// update.
QStringList colunasInclusaoTerceiro() {
    QStringList c = kColunasLinhaTerceiro + kSoNaInclusaoTerceiro + ColunasPerfil();
    c.removeDuplicates();
    return c;
}

// Starts from the same row and profile columns as the insert, leaves out kSoNaInclusaoTerceiro and
// adds the cause of dismissal, which only an update writes by name. The exclusions come last, so
// they also win over names that ColunasPerfil brought in.
QStringList colunasAlteracaoTerceiro() {
    QStringList c = kColunasLinhaTerceiro + ColunasPerfil() + QStringList{"ID_CAUSA_DEMISSAO"};
    c.removeDuplicates();
    for (const QString& x : kPerfilSoNaInclusaoTerceiro)
        c.removeAll(x);
    return c;
}

// Zero for :CODIGO_RE or :CODIGO_EMPRESA means no filter, though a person without a CODIGO_RE is
// left out either way. The look-up tables are outer joined so that an empty reference does not
// hide the person; only the company is required. EXISTS tests that the party has relationship type
// 10 without repeating the row for each relationship. Rows without a dismissal date come first,
// then the latest dismissals, so the query opens on a current contract when there is one.
const char* const kConsultaTerceiro =
    "SELECT F.*, E.CEP, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.E_MAIL, E.FONE, E.UF,\n"
    "       E.RG_INSCRICAO, E.CPF_CNPJ, E.DATA_NASCIMENTO AS NASCIMENTO_ENTIDADE,\n"
    "       EMP.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, FU.DESCRICAO AS DESCRICAO_FUNCAO,\n"
    "       N.CODIGO_NACIONALIDADE, N.DESCRICAO AS DESCRICAO_NACIONALIDADE,\n"
    "       NP.CODIGO_NACIONALIDADE AS CODIGO_NACIONALIDADE_PAI,\n"
    "       NP.DESCRICAO AS DESCRICAO_NACIONALIDADE_PAI,\n"
    "       NM.CODIGO_NACIONALIDADE AS CODIGO_NACIONALIDADE_MAE,\n"
    "       NM.DESCRICAO AS DESCRICAO_NACIONALIDADE_MAE,\n"
    "       EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO AS DESCRICAO_ESTADO_CIVIL,\n"
    "       CR.CODIGO_COR_RACA, CR.DESCRICAO AS DESCRICAO_COR_RACA,\n"
    "       VE.CODIGO_VINCULO_EMPREGATICIO, VE.DESCRICAO AS DESCRICAO_VINCULO_EMPREGATICIO,\n"
    "       GI.CODIGO_GRAU_INSTRUCAO, GI.DESCRICAO AS DESCRICAO_GRAU_INSTRUCAO,\n"
    "       TP.DESCRICAO AS DESCRICAO_TIPO_PAGAMENTO, CT.DESCRICAO AS DESCRICAO_CATEGORIA,\n"
    "       FP.CODIGO_FPAS, FP.DESCRICAO AS DESCRICAO_FPAS, FP.PERCENTUAL_FPAS,\n"
    "       OS.CODIGO_OCORRENCIA_SEFIP, B.NOME AS NOME_BANCO, BF.NOME AS NOME_BANCO_FGTS,\n"
    "       S.NOME AS NOME_SEGURADORA,\n"
    "       COALESCE(F.CANCELAR_ORDEM_COMPRA_GADO, 0) AS CANCELAR_OC_GADO,\n"
    "       CASE WHEN F.SITUACAO_BLOQUEIO = 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END\n"
    "           AS DESCRICAO_BLOQUEIO\n"
    "  FROM TALDA_RH.FUNCIONARIO F\n"
    "  JOIN TALDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
    "  LEFT JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "  LEFT JOIN TALDA_RH.FUNCAO FU ON FU.CODIGO_FUNCAO = F.CODIGO_FUNCAO\n"
    "  LEFT JOIN TALDA_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = F.ID_NACIONALIDADE\n"
    "  LEFT JOIN TALDA_RH.NACIONALIDADE NP ON NP.ID_NACIONALIDADE = F.ID_NACIONALIDADE_PAI\n"
    "  LEFT JOIN TALDA_RH.NACIONALIDADE NM ON NM.ID_NACIONALIDADE = F.ID_NACIONALIDADE_MAE\n"
    "  LEFT JOIN TALDA_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = F.ID_ESTADO_CIVIL\n"
    "  LEFT JOIN TALDA_RH.COR_RACA CR ON CR.ID_COR_RACA = F.ID_COR_RACA\n"
    "  LEFT JOIN TALDA_RH.VINCULO_EMPREGATICIO VE\n"
    "    ON VE.ID_VINCULO_EMPREGATICIO = F.ID_VINCULO_EMPREGATICIO\n"
    "  LEFT JOIN TALDA_RH.GRAU_INSTRUCAO GI ON GI.ID_GRAU_INSTRUCAO = F.ID_GRAU_INSTRUCAO\n"
    "  LEFT JOIN TALDA_RH.TIPO_PAGAMENTO TP ON TP.ID_TIPO_PAGAMENTO = F.ID_TIPO_PAGAMENTO\n"
    "  LEFT JOIN TALDA_RH.CATEGORIA_TRABALHADOR CT\n"
    "    ON CT.ID_CATEGORIA_TRABALHADOR = F.ID_CATEGORIA_TRABALHADOR\n"
    "  LEFT JOIN TALDA_RH.FPAS FP ON FP.ID_FPAS = F.ID_FPAS\n"
    "  LEFT JOIN TALDA_RH.OCORRENCIA_SEFIP OS ON OS.ID_OCORRENCIA_SEFIP = F.ID_OCORRENCIA_SEFIP\n"
    "  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO\n"
    "  LEFT JOIN TALDA_FIN.BANCO BF ON BF.CODIGO_BANCO = F.CODIGO_BANCO_FGTS\n"
    "  LEFT JOIN TALDA_FIS.SEGURADORA S ON S.ID_SEGURADORA = F.ID_SEGURADORA\n"
    " WHERE F.ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric) AND F.TIPO = 'TR'\n"
    "   AND EXISTS (SELECT 1 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
    "                 JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
    "                WHERE R.ID_ENTIDADE = F.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 10)\n"
    "   AND (CAST(:CODIGO_RE AS numeric) = 0 AND F.CODIGO_RE IS NOT NULL\n"
    "        OR F.CODIGO_RE = CAST(:CODIGO_RE AS numeric))\n"
    "   AND (CAST(:CODIGO_EMPRESA AS numeric) = 0\n"
    "        OR F.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))\n"
    " ORDER BY F.DATA_DEMISSAO DESC NULLS FIRST, F.CODIGO_FUNCIONARIO";

}  // namespace

// The global is assigned only after the constructor has finished, so code run during construction
// must use this and not F_Entidade2_Terceiro.
plat::Form* CriaTelaTerceiro() {
    F_Entidade2_Terceiro = plat::Form::create<TF_Entidade2_Terceiro>(nullptr);
    return F_Entidade2_Terceiro;
}

// Only the function is registered under the class name; no screen is built until it is called.
void RegistraTelaTerceiro() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Terceiro"), &CriaTelaTerceiro);
}

// The order matters: controls bind to queries that must already be set up, and the listener is
// attached once the controls it touches have been built. The first AbreQuery comes last of these,
// so its events find a finished screen.
TF_Entidade2_Terceiro::TF_Entidade2_Terceiro(QWidget* owner)
    : TF_TelaPapel(owner), TDonoPessoa(QStringLiteral("Terceiro")) {
    setObjectName(QStringLiteral("F_Entidade2_Terceiro"));
    setCaption(QStringLiteral("Terceiro"));
    montaConsultas();
    montaConsultasListas();
    montaTela();
    dsFuncionario.listen([this](plat::DataEvent, plat::Field*) { aoMudarDados(); });
    PageControl3->setActivePage(tsDadosPessoais);
    // Kept for the life of the screen: FormShow opens the blocking history with it, and the person
    // is looked up by it here.
    entidade_ = Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").asInteger();
    // The two zeros ask for any company and any registration, leaving the party's id as the only
    // choice.
    AbreQuery(0, 0, entidade_);
    // Created without an owner, so no parent destroys it; the destructor of this screen has to
    // release it.
    referencias_ = plat::Form::create<TF_Entidade2_Funcionario_Referencias>(nullptr);
    referencias_->Liga(dsReferencias);
}

TF_Entidade2_Terceiro::~TF_Entidade2_Terceiro() {
    if (referencias_)
        referencias_->release();
    referencias_ = nullptr;
    if (F_Entidade2_Terceiro == this)
        F_Entidade2_Terceiro = nullptr;
}

// The SELECT joins many tables and cannot be written back by itself, so the three statements touch
// FUNCIONARIO alone. The names and descriptions brought by the joins are for display.
void TF_Entidade2_Terceiro::montaConsultas() {
    qryFuncionario.setName(QStringLiteral("qryFuncionario"));
    qryFuncionario.sql().setText(QString::fromUtf8(kConsultaTerceiro));
    // Insert and update are generated from different column lists, which is what keeps the columns
    // fixed at creation out of later saves.
    usqlFuncionario.insertSql().setText(InsertLinhaPessoa(colunasInclusaoTerceiro()));
    usqlFuncionario.modifySql().setText(UpdateLinhaPessoa(colunasAlteracaoTerceiro()));
    usqlFuncionario.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO"));
    qryFuncionario.setCachedUpdates(true);
    qryFuncionario.setUpdateObject(&usqlFuncionario);
    MostraErroGravacao(qryFuncionario);
    qryFuncionario.afterInsert = [this](plat::DataSet&) { qryFuncionarioAfterInsert(); };
    qryFuncionario.beforePost = [this](plat::DataSet&) { qryFuncionarioBeforePost(); };
    // Set on each opening, as the formats belong to fields that come with the result. findField is
    // used so that a column absent from the result is skipped instead of stopping the opening.
    qryFuncionario.afterOpen = [](plat::DataSet& q) {
        for (const char* c : {"SALARIO", "SALARIO_CONTRATUAL", "CUSTO_HORA_NORMAL",
                              "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO"}) {
            if (plat::Field* f = q.findField(QString::fromLatin1(c)))
                f->setDisplayFormat(QStringLiteral(",#0.00"));
        }
        if (plat::Field* f = q.findField(QStringLiteral("PERCENTUAL_INSALUBRIDADE")))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    };
    qryTipoDeficiencia.setName(QStringLiteral("qryTipoDeficiencia"));
    // The kinds are a constant list written as a query, so that a data control can read them like
    // a table. The codes, not the words, identify a kind: a new one should take the next number
    // and leave 1 to 6 as they are.
    qryTipoDeficiencia.sql().setText(
        QStringLiteral("SELECT T.CODIGO, T.DESCRICAO FROM (VALUES (1, 'Fisíca'), (2, 'Auditiva'),\n"
                       "       (3, 'Visual'), (4, 'Mental'), (5, 'Múltipla'), (6, 'Reabilitado'))\n"
                       "       T (CODIGO, DESCRICAO) ORDER BY T.CODIGO"));
}

void TF_Entidade2_Terceiro::montaTela() {
    resize(820, 660);
    // The heading comes from the entity screen's own source, so it shows the party's name even
    // when the third party has no row yet.
    auto* nome = new plat::DBText(QStringLiteral("lblEntidade"), body());
    nome->setDataField(&EntidadeAberta().dsEntidade, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(nome);
    bodyLayout()->addWidget(nome);
    PageControl3 = new plat::PageControl(QStringLiteral("PageControl3"), body());
    // Object names are plain ASCII, but the titles carry accents and are read as UTF-8; with
    // fromLatin1 "Identificação" would come out garbled.
    const auto aba = [this](const char* nome, const char* titulo) {
        return PageControl3->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo));
    };
    tsDadosPessoais = aba("tsDadosPessoais", "Dados Pessoais");
    tsDocumentos = aba("tsDocumentos", "Documentos");
    tsIdentificacao = aba("tsIdentificacao", "Identificação");
    tsDependentes = aba("tsDependentes", "Dependentes");
    tsFotos = aba("tsFotos", "Fotos");
    tsReferencias = aba("tsReferencias", "Referências");
    tsHistoricoBloqueio = aba("tsHistoricoBloqueio", "Histórico Bloqueio");
    bodyLayout()->addWidget(PageControl3, 1);
    montaDadosPessoais();
    montaDocumentos();
    montaIdentificacao();
    montaDependentes();
    montaFotos();
    montaReferencias();
    montaHistorico();
    ligaPesquisas();
    // Connected last, so building the pages does not run the handler on half-made tabs. After that
    // mostrando_ holds it back until FormShow.
    PageControl3->onPageChange = [this](plat::PageControl&) { PageControl3Change(); };
}

// ---------------------------------------------------------------- opening

void TF_Entidade2_Terceiro::AbreQuery(qint64 codigoEmpresa, qint64 codigoRe, qint64 idEntidade) {
    // Closed first so that the new parameters take effect on a fresh read. The two grids are
    // refreshed afterwards because they show data of the person just loaded.
    qryFuncionario.close();
    qryFuncionario.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(plat::Value(codigoEmpresa));
    qryFuncionario.paramByName(QStringLiteral("CODIGO_RE")).setValue(plat::Value(codigoRe));
    qryFuncionario.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(plat::Value(idEntidade));
    qryFuncionario.open();
    AtualizaGridEmpresa({});
    AtualizaGridDependente({});
}

// Looks at the current row only. Since the query puts rows without a dismissal date first, someone
// dismissed once and now back under another row opens as not dismissed. A closed or empty query
// answers false, so a new third party is never locked. The const_cast is there because Campo takes
// a query it could change; nothing is changed here.
bool TF_Entidade2_Terceiro::demitido() const {
    auto& q = const_cast<plat::Query&>(qryFuncionario);
    return q.active() && !q.isEmpty() && !Campo(q, "DATA_DEMISSAO").isNull();
}

void TF_Entidade2_Terceiro::FormShow() {
    TF_DetailGrid2::FormShow();
    PageControl3->setActivePage(tsDadosPessoais);
    // Raised after the first tab is selected, so that selection does not run PageControl3Change;
    // the photo and the FPAS data it would load are loaded just below.
    mostrando_ = true;
    CarregaFoto();
    poeFpasDaEmpresa();
    AtualizaParametros();
    abreReferencias();
    // Read by party and not by the person's code, so it can be opened before the person has a row.
    Q_Historico.close();
    Q_Historico.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(plat::Value(entidade_));
    Q_Historico.open();
    // Applied before the locks below, which have to have the last word: the general mode could
    // otherwise leave the company or the save button open.
    papel_.AplicaModoEntidade();
    // A stored third party never changes company.
    const bool novo =
        qryFuncionario.state() == plat::DataSet::State::Insert || qryFuncionario.isEmpty();
    // The field and its search button are both locked, as either one could change the company.
    // B_GravaClick repeats this once a new row has been stored.
    if (!novo) {
        frame::SetEditsWritable(dbeEmpresa, false);
        dbeEmpresa->setEnabled(false);
        sbEmpresa->setEnabled(false);
    }
    if (demitido())
        B_Grava->setEnabled(false);
    // Only a new row starts at the company, the one field it can still choose. A hidden field is
    // passed over, as it cannot take the focus.
    if (novo && dbeEmpresa->isVisible())
        dbeEmpresa->setFocus();
}

// A person not stored yet has no code or name to show, so the title takes them from the party:
// party 57 gives "Terceiro: 57 - " and the party's name. A stored one shows its own code and name.
void TF_Entidade2_Terceiro::AtualizaParametros() {
    PageControl3->setActivePage(tsDadosPessoais);
    plat::Query& e = EntidadeAberta().qryEntidade;
    const bool inserindo =
        qryFuncionario.state() == plat::DataSet::State::Insert || qryFuncionario.isEmpty();
    setCaption(QStringLiteral("Terceiro: ") +
               (inserindo ? Campo(e, "CODIGO_ENTIDADE").asString() + QStringLiteral(" - ") +
                                Campo(e, "NOME").asString()
                          : Campo(qryFuncionario, "CODIGO_FUNCIONARIO").asString() +
                                QStringLiteral(" - ") + Campo(qryFuncionario, "NOME").asString()));
    qryTipoDeficiencia.close();
    qryTipoDeficiencia.open();
    // A row just appended may still count as empty, so editing() is tested as well. Only then is
    // the field read, and the kind of disability shows only when the flag is not 0.
    const bool temLinha = !qryFuncionario.isEmpty() || qryFuncionario.editing();
    cbxTipoDeficiencia->setVisible(temLinha &&
                                   Campo(qryFuncionario, "DEFICIENTE_FISICO").asInteger() != 0);
}

// Coming back to the personal data reloads the photo, which may have changed on the photo tab. The
// files are opened at the first visit to that tab only, so people whose photos are not looked at
// cost no reading.
void TF_Entidade2_Terceiro::PageControl3Change() {
    if (!mostrando_)
        return;
    if (PageControl3->activePage() == tsDadosPessoais) {
        CarregaFoto();
        poeFpasDaEmpresa();
    } else if (PageControl3->activePage() == tsFotos && !Q_Arquivo.active()) {
        abreArquivos();
    }
}

// Runs on every event of the person's source, so ticking or clearing the disability flag shows or
// hides its kind at once. The state of the query is tested before the field is read: an event that
// finds it closed or empty simply hides the kind.
void TF_Entidade2_Terceiro::aoMudarDados() {
    if (cbxTipoDeficiencia) {
        const bool temLinha =
            qryFuncionario.active() && (!qryFuncionario.isEmpty() || qryFuncionario.editing());
        cbxTipoDeficiencia->setVisible(temLinha &&
                                       Campo(qryFuncionario, "DEFICIENTE_FISICO").asInteger() != 0);
    }
    // A dismissed third party is only looked at: "&Grava" stays as the show
    // left it, whatever the row's own listener made of it.
    if (TelaPapel::EntidadeAtiva() && demitido())
        B_Grava->setEnabled(false);
}

// Safe to call repeatedly, as a row already in edit is left alone. With no row it appends one,
// which fills the defaults through qryFuncionarioAfterInsert; otherwise it edits the current one.
void TF_Entidade2_Terceiro::poeEmEdicao() {
    if (!qryFuncionario.editing()) {
        if (qryFuncionario.isEmpty())
            qryFuncionario.append();
        else
            qryFuncionario.edit();
    }
}

// ---------------------------------------------------------------- save and close

// A stored row is committed at once, and the party's pending changes with
// it. A refused save takes back only its own writes: the party's changes stay
// in the transaction and the row stays in edit with what was typed.
bool TF_Entidade2_Terceiro::GravaTerceiro() {
    // Nothing to write counts as success, so callers carry on. An appended row is not mistaken for
    // this case, because editing() is true for it.
    if (!qryFuncionario.active() || (qryFuncionario.isEmpty() && !qryFuncionario.editing()))
        return true;
    GravaLinhaPessoa(qryFuncionario, registry::teTerceiro);
    return true;
}

// The pending field exit runs first, so that whatever it puts in the row is part of the save. The
// company is locked only after the write succeeded, since from then on the row is a stored one.
void TF_Entidade2_Terceiro::B_GravaClick() {
    ExecutaOnExit();
    if (!GravaTerceiro())
        return;
    setModalResult(plat::mrOk);
    frame::SetEditsWritable(dbeEmpresa, false);
    dbeEmpresa->setEnabled(false);
    sbEmpresa->setEnabled(false);
}

// Closing goes ahead without a question when there is no active party, nothing is being edited or
// the person is dismissed, because such a row is not to be saved. The tests run from left to
// right, so the dismissal date is read only from an open query in edit. In the other cases the
// user is asked, with GravaTerceiro as the way to save, and canClose carries the answer back.
void TF_Entidade2_Terceiro::FormCloseQuery(bool& canClose) {
    if (!TelaPapel::EntidadeAtiva() || !qryFuncionario.active() || !qryFuncionario.editing() ||
        !Campo(qryFuncionario, "DATA_DEMISSAO").isNull())
        return;
    PerguntaAoFechar(
        *this, qryFuncionario, [this] { return GravaTerceiro(); }, canClose);
}

void TF_Entidade2_Terceiro::FormClose(plat::CloseAction&) {
    avisaReferencias();
    // Lowered before the tab changes, the reverse of FormShow, so that going back to the first tab
    // does not reload data for a screen that is closing.
    mostrando_ = false;
    PageControl3->setActivePage(tsDadosPessoais);
    qryFuncEmpresa.close();
}

// The destructor makes the same test, so it does not matter which of the two runs first.
void TF_Entidade2_Terceiro::FormDestroy() {
    if (F_Entidade2_Terceiro == this)
        F_Entidade2_Terceiro = nullptr;
}

// ---------------------------------------------------------------- owner of the lists

plat::Value TF_Entidade2_Terceiro::CodigoFuncionario() {
    // Null stands for no person yet. A row still being inserted already counts, so its code may be
    // returned before it is stored; a list that needs the stored row calls GravaPessoa first.
    return qryFuncionario.active() && (!qryFuncionario.isEmpty() || qryFuncionario.editing())
               ? Campo(qryFuncionario, "CODIGO_FUNCIONARIO").value()
               : plat::Value();
}

bool TF_Entidade2_Terceiro::GravaPessoa() {
    return linhaPrimeiro();
}

// The lists hang from the person's code: the row exists and is stored
// before anything is attached to it.
bool TF_Entidade2_Terceiro::linhaPrimeiro() {
    // With no row at all, append leaves the query in edit, so the next test stores it in the same
    // call. A row being edited is saved as it stands, and a stored row that is only being viewed
    // goes straight to true without a write.
    if (qryFuncionario.isEmpty() && !qryFuncionario.editing())
        qryFuncionario.append();
    if (qryFuncionario.editing())
        return GravaTerceiro();
    return true;
}

}  // namespace roles
