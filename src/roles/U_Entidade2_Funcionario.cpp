/*
 * Edits the employee rows of the open party, one FUNCIONARIO row at a time, across a set of tabs.
 * The constructor writes the queries, builds the tabs with their satellite objects and then opens
 * the row; AbreQuery passes the row's code on to the satellites. FormShow puts an existing row in
 * edit and decides which controls are usable, from the party's state, the dismissal date and the
 * user's rights. Saves from the button, the closing question and the satellites meet in
 * GravaFuncionario. mostrando_ keeps the tab handlers quiet while the window is not on show.
 */
#include "roles/U_Entidade2_Funcionario.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/DireitosFuncionario.h"
#include "roles/LinhaPessoa.h"
#include "roles/U_Entidade2_Funcionario_Arquivos.h"
#include "roles/U_Entidade2_Funcionario_Folha.h"
#include "roles/U_Entidade2_Funcionario_ObjetoCusto.h"
#include "roles/U_Entidade2_Funcionario_Permissoes.h"
#include "roles/U_Entidade2_Funcionario_Vinculos.h"
#include "ui/Dialogs.h"

namespace roles {

// Set by CriaTelaFuncionario, not by the constructor; the destructor and FormDestroy reset it.
TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

namespace {

// The row's own columns besides the profile, as its statements write them.
const QStringList kColunasLinha = {
    // key and identity
    "CODIGO_FUNCIONARIO", "ID_ENTIDADE", "TIPO", "CODIGO_EMPRESA", "CODIGO_RE", "NOME", "SITUACAO",
    "USERNAME", "REFERENCIA_NUMERICA", "CODIGO_FUNCAO", "CODIGO_OBJETO_CUSTO", "CONTA_CONTABIL",
    // documents
    "NUMERO_PIS", "ORGAO_EMISSOR_RG", "DATA_EMISSAO_RG", "UF_EMISSAO_RG", "CNH",
    "DATA_VALIDADE_CNH", "ID_SEGURADORA", "CODIGO_SEGURO", "DATA_VIGENCIA_SEGURO",
    // industrial maintenance
    "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO",
    // personal data kept with the row
    "SEXO", "NOME_PAI", "NOME_MAE", "NOME_CONJUGE", "LOCAL_NASCIMENTO", "UF_NASCIMENTO",
    "ID_NACIONALIDADE", "ID_NACIONALIDADE_PAI", "ID_NACIONALIDADE_MAE", "ID_ESTADO_CIVIL",
    "ID_COR_RACA", "CASADO_BRASILEIRO", "NATURALIZADO", "DATA_CHEGADA", "NUMERO_CARTEIRA_TRABALHO",
    "SERIE_CARTEIRA_TRABALHO", "DATA_EMISSAO_CARTEIRA", "UF_EMISSAO_CARTEIRA",
    "NUMERO_CARTEIRA_RESERVISTA", "CATEGORIA_RESERVISTA", "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR",
    "SECAO_TITULO_ELEITOR", "DEFICIENTE_FISICO", "TIPO_DEFICIENCIA", "GRUPO_SANGUINEO",
    "NUMERO_REGISTRO", "NUMERO_CHAPEIRA", "NUMERO_CARTAO", "NUMERO_FOLHA",
    // payroll codes resolved before the post
    "ID_FPAS", "ID_VINCULO_EMPREGATICIO", "ID_GRAU_INSTRUCAO", "ID_OCORRENCIA_SEFIP"};

// The insert and the update are both made from this list, so a column missing from it is shown but
// never saved. Only columns of FUNCIONARIO belong here: a joined one such as RAZAO_SOCIAL_EMPRESA
// would name a column the table does not have.
QStringList colunasEscritas() {
    return kColunasLinha + ColunasPerfil() + ColunasFolha();
}

// The name is plain ASCII, but the caption is read as UTF-8 because some carry accents, as in
// "Readmitir Funcionário".
plat::SpeedButton* botao(const char* nome, QWidget* pai, const char* texto = "...") {
    return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
}

plat::DBText* texto(const char* nome, plat::DataSource* ds, const char* campo, QWidget* pai) {
    auto* t = new plat::DBText(QString::fromLatin1(nome), pai);
    t->setDataField(ds, QString::fromLatin1(campo));
    return t;
}

// E may be any data-bound edit that is built from a name and a parent and has setDataField;
// returning E* spares the callers a cast.
template <class E>
E* edita(const char* nome, plat::DataSource* ds, const char* campo, QWidget* pai) {
    auto* e = new E(QString::fromLatin1(nome), pai);
    e->setDataField(ds, QString::fromLatin1(campo));
    return e;
}

// Sets name and text without opening the query. The SQL is read as UTF-8, since some of it holds
// accented literals.
void lista(plat::Query& q, const char* nome, const char* sql) {
    q.setName(QString::fromLatin1(nome));
    q.sql().setText(QString::fromUtf8(sql));
}

}  // namespace

// The global is assigned after create returns, so code that runs during construction still sees
// its earlier value.
plat::Form* CriaTelaFuncionario() {
    F_Entidade2_Funcionario = plat::Form::create<TF_Entidade2_Funcionario>(nullptr);
    return F_Entidade2_Funcionario;
}

// Hands over the factory function, not a window, so nothing is built until the registry calls it.
void RegistraTelaFuncionario() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Funcionario"),
                                   &CriaTelaFuncionario);
}

// The order matters. The listener uses B_Grava and B_Retornar, and AbreQuery uses the satellites,
// all of which montaTela creates. The two zeros ask for the party's rows in any company and under
// any registration number.
TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(QWidget* owner)
    : TF_TelaPapel(owner), TDonoPessoa(QStringLiteral("Funcionario")) {
    setObjectName(QStringLiteral("F_Entidade2_Funcionario"));
    setCaption(QStringLiteral("Funcionário"));
    montaConsultas();
    montaTela();
    dsFuncionario.listen([this](plat::DataEvent, plat::Field*) { aoMudarDados(); });
    PageControl1->setActivePage(tsGeral);
    entidade_ = Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").asInteger();
    AbreQuery(entidade_, 0, 0);
}

TF_Entidade2_Funcionario::~TF_Entidade2_Funcionario() {
    if (F_Entidade2_Funcionario == this)
        F_Entidade2_Funcionario = nullptr;
}

// The look-ups are left joins, so a missing code leaves a blank description instead of hiding the
// employee; the company is an inner join and has to exist. A zero in CODIGO_RE or CODIGO_EMPRESA
// makes the column compare with itself, which lifts that filter. The order puts an employment
// without a dismissal date first and then the latest dismissal, so the query opens on the current
// one.
void TF_Entidade2_Funcionario::montaConsultas() {
    lista(
        qryFuncionario, "qryFuncionario",
        "SELECT F.*, E.CEP, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.E_MAIL, E.FONE, E.UF,\n"
        "       E.RG_INSCRICAO, E.CPF_CNPJ, E.DATA_NASCIMENTO AS NASCIMENTO_ENTIDADE,\n"
        "       CC.CONTA AS NUMERO_CONTA, CC.DESCRICAO AS DESCRICAO_CONTA,\n"
        "       EMP.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, FU.DESCRICAO AS DESCRICAO_FUNCAO,\n"
        "       OC.DESCRICAO AS DESCRICAO_OBJETO_CUSTO, S.NOME AS NOME_SEGURADORA,\n"
        "       N.CODIGO_NACIONALIDADE, NP.CODIGO_NACIONALIDADE AS CODIGO_NACIONALIDADE_PAI,\n"
        "       NM.CODIGO_NACIONALIDADE AS CODIGO_NACIONALIDADE_MAE,\n"
        "       EC.CODIGO_ESTADO_CIVIL, CR.CODIGO_COR_RACA, VE.CODIGO_VINCULO_EMPREGATICIO,\n"
        "       GI.CODIGO_GRAU_INSTRUCAO, FP.CODIGO_FPAS, FP.DESCRICAO AS DESCRICAO_FPAS,\n"
        "       FP.PERCENTUAL_FPAS, OS.CODIGO_OCORRENCIA_SEFIP,\n"
        "       COALESCE(F.CANCELAR_ORDEM_COMPRA_GADO, 0) AS CANCELAR_OC_GADO,\n"
        "       TF.DESCRICAO AS DESCRICAO_TIPO_FOLHA, SI.NOME AS NOME_SINDICATO,\n"
        "       TFU.DESCRICAO AS DESCRICAO_TIPO_FUNCIONARIO, CA.DESCRICAO AS DESCRICAO_CARGO,\n"
        "       CA.NUMERO_CBO, HT.DESCRICAO AS DESCRICAO_HORARIO_TRABALHO,\n"
        "       GI.DESCRICAO AS DESCRICAO_GRAU_INSTRUCAO, TP.DESCRICAO AS "
        "DESCRICAO_TIPO_PAGAMENTO,\n"
        "       BA.NOME AS NOME_BANCO, BF.NOME AS NOME_BANCO_FGTS,\n"
        "       VE.DESCRICAO AS DESCRICAO_VINCULO_EMPREGATICIO,\n"
        "       JT.DESCRICAO AS DESCRICAO_JORNADA_TRABALHO,\n"
        "       OS.DESCRICAO AS DESCRICAO_OCORRENCIA_SEFIP, CT.DESCRICAO AS DESCRICAO_CATEGORIA,\n"
        "       PS.DESCRICAO AS DESCRICAO_PLANO_SAUDE,\n"
        "       CGA.CODIGO_CAGED AS CODIGO_CAGEDA, CGA.DESCRICAO AS DESCRICAO_CAGEDA,\n"
        "       CGD.CODIGO_CAGED AS CODIGO_CAGEDD, CGD.DESCRICAO AS DESCRICAO_CAGEDD,\n"
        "       CD.CODIGO_CAUSA_DEMISSAO || ' - ' || CD.DESCRICAO AS DESCRICAO_CAUSA_DEMISSAO,\n"
        "       TA.ID_TIPO_AVISO || ' - ' || TA.DESCRICAO AS DESCRICAO_TIPO_AVISO\n"
        "  FROM TALDA_RH.FUNCIONARIO F\n"
        "  JOIN TALDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        "  LEFT JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = F.CONTA_CONTABIL\n"
        "  LEFT JOIN TALDA_RH.FUNCAO FU ON FU.CODIGO_FUNCAO = F.CODIGO_FUNCAO\n"
        "  LEFT JOIN TALDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = F.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN TALDA_FIS.SEGURADORA S ON S.ID_SEGURADORA = F.ID_SEGURADORA\n"
        "  LEFT JOIN TALDA_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = F.ID_NACIONALIDADE\n"
        "  LEFT JOIN TALDA_RH.NACIONALIDADE NP ON NP.ID_NACIONALIDADE = F.ID_NACIONALIDADE_PAI\n"
        "  LEFT JOIN TALDA_RH.NACIONALIDADE NM ON NM.ID_NACIONALIDADE = F.ID_NACIONALIDADE_MAE\n"
        "  LEFT JOIN TALDA_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = F.ID_ESTADO_CIVIL\n"
        "  LEFT JOIN TALDA_RH.COR_RACA CR ON CR.ID_COR_RACA = F.ID_COR_RACA\n"
        "  LEFT JOIN TALDA_RH.VINCULO_EMPREGATICIO VE\n"
        "    ON VE.ID_VINCULO_EMPREGATICIO = F.ID_VINCULO_EMPREGATICIO\n"
        "  LEFT JOIN TALDA_RH.GRAU_INSTRUCAO GI ON GI.ID_GRAU_INSTRUCAO = F.ID_GRAU_INSTRUCAO\n"
        "  LEFT JOIN TALDA_RH.FPAS FP ON FP.ID_FPAS = F.ID_FPAS\n"
        "  LEFT JOIN TALDA_RH.OCORRENCIA_SEFIP OS ON OS.ID_OCORRENCIA_SEFIP = "
        "F.ID_OCORRENCIA_SEFIP\n"
        "  LEFT JOIN TALDA_RH.TIPO_FOLHA TF ON TF.ID_TIPO_FOLHA = F.ID_TIPO_FOLHA\n"
        "  LEFT JOIN TALDA_RH.SINDICATO SI ON SI.ID_SINDICATO = F.ID_SINDICATO\n"
        "  LEFT JOIN TALDA_RH.TIPO_FUNCIONARIO TFU ON TFU.ID_TIPO_FUNCIONARIO = "
        "F.ID_TIPO_FUNCIONARIO\n"
        "  LEFT JOIN TALDA_RH.CARGO CA ON CA.ID_CARGO = F.ID_CARGO\n"
        "  LEFT JOIN TALDA_RH.HORARIO_TRABALHO HT ON HT.ID_HORARIO_TRABALHO = "
        "F.ID_HORARIO_TRABALHO\n"
        "  LEFT JOIN TALDA_RH.TIPO_PAGAMENTO TP ON TP.ID_TIPO_PAGAMENTO = F.ID_TIPO_PAGAMENTO\n"
        "  LEFT JOIN TALDA_FIN.BANCO BA ON BA.CODIGO_BANCO = F.CODIGO_BANCO\n"
        "  LEFT JOIN TALDA_FIN.BANCO BF ON BF.CODIGO_BANCO = F.CODIGO_BANCO_FGTS\n"
        "  LEFT JOIN TALDA_RH.JORNADA_TRABALHO JT ON JT.ID_JORNADA_TRABALHO = "
        "F.ID_JORNADA_TRABALHO\n"
        "  LEFT JOIN TALDA_RH.CATEGORIA_TRABALHADOR CT\n"
        "    ON CT.ID_CATEGORIA_TRABALHADOR = F.ID_CATEGORIA_TRABALHADOR\n"
        "  LEFT JOIN TALDA_RH.PLANO_SAUDE PS ON PS.ID_PLANO_SAUDE = F.ID_PLANO_SAUDE\n"
        "  LEFT JOIN TALDA_RH.CAGED CGA ON CGA.ID_CAGED = F.ID_CAGED_ADMISSAO\n"
        "  LEFT JOIN TALDA_RH.CAGED CGD ON CGD.ID_CAGED = F.ID_CAGED_DEMISSAO\n"
        "  LEFT JOIN TALDA_RH.CAUSA_DEMISSAO CD ON CD.ID_CAUSA_DEMISSAO = F.ID_CAUSA_DEMISSAO\n"
        "  LEFT JOIN TALDA_RH.TIPO_AVISO TA ON TA.ID_TIPO_AVISO = F.ID_TIPO_AVISO\n"
        " WHERE F.ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric) AND F.TIPO = 'PR'\n"
        "   AND F.CODIGO_RE = CASE WHEN CAST(:CODIGO_RE AS numeric) = 0 THEN F.CODIGO_RE\n"
        "                          ELSE CAST(:CODIGO_RE AS numeric) END\n"
        "   AND F.CODIGO_EMPRESA = CASE WHEN CAST(:CODIGO_EMPRESA AS numeric) = 0\n"
        "                               THEN F.CODIGO_EMPRESA\n"
        "                               ELSE CAST(:CODIGO_EMPRESA AS numeric) END\n"
        " ORDER BY F.DATA_DEMISSAO DESC NULLS FIRST, F.CODIGO_FUNCIONARIO");
    // Both statements take the same columns, so a value that can be inserted can also be changed
    // later.
    usqlFuncionario.insertSql().setText(InsertLinhaPessoa(colunasEscritas()));
    usqlFuncionario.modifySql().setText(UpdateLinhaPessoa(colunasEscritas()));
    // The OLD_ parameter finds the row by the key it was read with, whatever the field holds now.
    usqlFuncionario.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO"));
    // The select joins many tables, so the writes go through the statements of usqlFuncionario,
    // which touch FUNCIONARIO alone.
    qryFuncionario.setCachedUpdates(true);
    qryFuncionario.setUpdateObject(&usqlFuncionario);
    MostraErroGravacao(qryFuncionario);
    qryFuncionario.afterInsert = [this](plat::DataSet&) { qryFuncionarioAfterInsert(); };
    qryFuncionario.beforePost = [this](plat::DataSet&) { qryFuncionarioBeforePost(); };
    // This hook runs inside open(), thus before AbreQuery goes on to the satellites.
    qryFuncionario.afterOpen = [this](plat::DataSet&) { qryFuncionarioAfterOpen(); };

    lista(qryParametroFolha, "qryParametroFolha",
          "SELECT PERMITE_PERSONALIZAR_FPAS FROM TALDA_RH.PARAMETRO_FOLHA\n"
          " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)");
    // A fixed list built from VALUES, with no table behind it; the codes 1 to 6 are what the list
    // offers, so changing a number would change the meaning of rows already stored.
    lista(qryTipoDeficiencia, "qryTipoDeficiencia",
          "SELECT T.CODIGO, T.DESCRICAO FROM (VALUES (1, 'Fisíca'), (2, 'Auditiva'),\n"
          "       (3, 'Visual'), (4, 'Mental'), (5, 'Múltipla'), (6, 'Reabilitado'))\n"
          "       T (CODIGO, DESCRICAO) ORDER BY T.CODIGO");
    // Every dismissed employment of the party but the one shown, in any
    // company and of either type.
    lista(Q_RegistroDemissoes, "Q_RegistroDemissoes",
          "SELECT F.CODIGO_RE, F.ID_ENTIDADE, F.DATA_ADMISSAO, F.DATA_DEMISSAO, F.CODIGO_EMPRESA\n"
          "  FROM TALDA_RH.FUNCIONARIO F\n"
          " WHERE F.ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric)\n"
          "   AND F.DATA_DEMISSAO IS NOT NULL\n"
          "   AND F.DATA_DEMISSAO <> COALESCE(CAST(:DATA_DEMISSAO AS timestamp),\n"
          "                                   TIMESTAMP '0001-01-01')\n"
          " ORDER BY F.DATA_DEMISSAO DESC");
}

// Creates the pages first, then their contents, then the satellites that live on them. The order
// of the addPage calls is the order of the tabs.
void TF_Entidade2_Funcionario::montaTela() {
    resize(760, 640);
    lblEntidade = texto("lblEntidade", &EntidadeAberta().dsEntidade, "DESCRICAO_ENTIDADE", body());
    Destaca(lblEntidade);
    bodyLayout()->addWidget(lblEntidade);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    tsGeral = PageControl1->addPage(QStringLiteral("tsGeral"), QStringLiteral("Geral"));
    tsDocumentos =
        PageControl1->addPage(QStringLiteral("tsDocumentos"), QStringLiteral("Documentos"));
    tsEmpresasPermitidas = PageControl1->addPage(QStringLiteral("tsEmpresasPermitidas"),
                                                 QStringLiteral("Empresas Permitidas"));
    tsSubordinados =
        PageControl1->addPage(QStringLiteral("tsSubordinados"), QStringLiteral("Subordinados"));
    tsObjetosCusto =
        PageControl1->addPage(QStringLiteral("tsObjetosCusto"), QStringLiteral("Objetos de Custo"));
    tsPermissoes =
        PageControl1->addPage(QStringLiteral("tsPermissoes"), QStringLiteral("Permissões"));
    tsFolhaPagamento = PageControl1->addPage(QStringLiteral("tsFolhaPagamento"),
                                             QStringLiteral("Folha Pagamento"));
    tsManutencaoIndustrial = PageControl1->addPage(QStringLiteral("tsManutencaoIndustrial"),
                                                   QStringLiteral("Manutenção Industrial"));
    bodyLayout()->addWidget(PageControl1, 1);
    montaGeral();
    montaDocumentos();
    montaManutencao();
    auto* coluna = new QVBoxLayout(tsFolhaPagamento);
    pcFolha = new plat::PageControl(QStringLiteral("pcFolha"), tsFolhaPagamento);
    coluna->addWidget(pcFolha, 1);
    // The payroll object comes before montaDemissao and the digital files page, which add their
    // own pages to the same pcFolha.
    folha_ = std::make_unique<FolhaFuncionario>(*this, pcFolha, tsFolhaPagamento);
    montaDemissao();
    tsArquivosDigitais =
        pcFolha->addPage(QStringLiteral("tsArquivosDigitais"), QStringLiteral("Arquivos Digitais"));
    pcFolha->onPageChange = [this](plat::PageControl&) { pcFolhaChange(); };
    arquivos_ =
        std::make_unique<ArquivosFuncionario>(*this, tsDocumentos, tsGeral, tsArquivosDigitais);
    // The photo box joins the grid made by montaDocumentos, in column 4 beside the first six rows.
    // Without that grid the cast gives null and the box is simply not placed, so montaDocumentos
    // has to run earlier.
    if (auto* g = qobject_cast<QGridLayout*>(tsDocumentos->layout()))
        g->addWidget(arquivos_->gbFoto, 0, 4, 6, 1, Qt::AlignTop);
    // rowCount() is the first row after those montaGeral laid out, so the signature goes beneath
    // them across four columns.
    if (auto* g = qobject_cast<QGridLayout*>(tsGeral->layout()))
        g->addWidget(arquivos_->gbAssinatura, g->rowCount(), 0, 1, 4);
    vinculos_ = std::make_unique<VinculosFuncionario>(*this, tsEmpresasPermitidas, tsSubordinados);
    objetos_ = std::make_unique<ObjetosCustoFuncionario>(*this, tsObjetosCusto);
    permissoes_ = std::make_unique<PermissoesFuncionario>(*this, tsPermissoes);
    // Connected once the satellites exist, because the handler calls into them.
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    B_Retornar = ToolBar1->insertButton(QStringLiteral("B_Retornar"),
                                        QStringLiteral("&Retornar ao funcionário principal"),
                                        QStringLiteral("Fechar a tela"), B_Sair);
    B_Retornar->onClick = [this](QWidget&) { B_RetornarClick(); };
    // The button's visibility doubles as a state: mostraRetorno reads it to tell whether an
    // earlier employment is on view.
    B_Retornar->setVisible(false);
    ligaPesquisas();
}

// Lays out the employment's main data. The descriptions beside the codes are joined columns of the
// same query, so after a code changes they have to be refilled by the look-up; nothing in the
// binding does it.
void TF_Entidade2_Funcionario::montaGeral() {
    plat::DataSource* ds = &dsFuncionario;
    auto* grade = new QGridLayout(tsGeral);
    int linha = 0;
    dbeEmpresa = edita<plat::DBEdit>("dbeEmpresa", ds, "CODIGO_EMPRESA", tsGeral);
    sbEmpresa = botao("sbEmpresa", tsGeral);
    txtEmpresa = texto("txtEmpresa", ds, "RAZAO_SOCIAL_EMPRESA", tsGeral);
    Destaca(txtEmpresa);
    registry::LinhaGrade(grade, linha, QStringLiteral("Empresa"),
                         {dbeEmpresa, sbEmpresa, txtEmpresa});
    dbeCodigoRE = edita<plat::DBEdit>("dbeCodigoRE", ds, "CODIGO_RE", tsGeral);
    registry::LinhaGrade(grade, linha, QStringLiteral("Número Registro"), {dbeCodigoRE});
    dbeObjetoCusto = edita<plat::DBEdit>("dbeObjetoCusto", ds, "CODIGO_OBJETO_CUSTO", tsGeral);
    sbObjetoCusto = botao("sbObjetoCusto", tsGeral);
    txtObjetoCusto = texto("txtObjetoCusto", ds, "DESCRICAO_OBJETO_CUSTO", tsGeral);
    Destaca(txtObjetoCusto);
    registry::LinhaGrade(grade, linha, QStringLiteral("Objeto de Custo"),
                         {dbeObjetoCusto, sbObjetoCusto, txtObjetoCusto});
    dbeUsername = edita<plat::DBEdit>("dbeUsername", ds, "USERNAME", tsGeral);
    sbUsername = botao("sbUsername", tsGeral);
    registry::LinhaGrade(grade, linha, QStringLiteral("Usuário"), {dbeUsername, sbUsername});
    // The box shows NUMERO_CONTA, a joined column, while the row itself stores CONTA_CONTABIL. A
    // typed number therefore has to be turned into that code before it can be saved.
    dbeConta = edita<plat::DBEdit>("dbeConta", ds, "NUMERO_CONTA", tsGeral);
    sbConta = botao("sbConta", tsGeral);
    txtConta = texto("txtConta", ds, "DESCRICAO_CONTA", tsGeral);
    Destaca(txtConta);
    registry::LinhaGrade(grade, linha, QStringLiteral("Conta Contábil"),
                         {dbeConta, sbConta, txtConta});
    dbeFuncao = edita<plat::DBEdit>("dbeFuncao", ds, "CODIGO_FUNCAO", tsGeral);
    sbFuncao = botao("sbFuncao", tsGeral);
    txtFuncao = texto("txtFuncao", ds, "DESCRICAO_FUNCAO", tsGeral);
    Destaca(txtFuncao);
    registry::LinhaGrade(grade, linha, QStringLiteral("Função"), {dbeFuncao, sbFuncao, txtFuncao});
    dbeReferencia = edita<plat::DBEdit>("dbeReferencia", ds, "REFERENCIA_NUMERICA", tsGeral);
    dbeReferencia->setMaxLength(6);
    sbReferencia = botao("sbReferencia", tsGeral);
    sbReferencia->setHint(QStringLiteral("Gerar próximo código  Referência Numérica"));
    sbReferencia->onClick = [this](QWidget&) { sbReferenciaClick(); };
    registry::LinhaGrade(grade, linha, QStringLiteral("Referência Numérica"),
                         {dbeReferencia, sbReferencia});
    rgSituacao =
        new plat::DBRadioGroup(QStringLiteral("rgSituacao"), QStringLiteral("Situação"), tsGeral);
    rgSituacao->setItems({QStringLiteral("Ativo"), QStringLiteral("Desligado")}, 2);
    // Paired with the items by position: "Ativo" stores A and "Desligado" stores D, so both lists
    // must be reordered together.
    rgSituacao->values = {QStringLiteral("A"), QStringLiteral("D")};
    rgSituacao->setDataField(ds, QStringLiteral("SITUACAO"));
    grade->addWidget(rgSituacao, linha++, 0, 1, 4);
    // linha is now the row after the last control; giving it the stretch keeps the lines above
    // packed at the top.
    grade->setRowStretch(linha, 1);
}

// Lays out the identity papers, driving licence and insurance. It creates the grid that montaTela
// later puts the photo box into, so a wider layout here must leave column 4 free.
void TF_Entidade2_Funcionario::montaDocumentos() {
    plat::DataSource* ds = &dsFuncionario;
    QWidget* p = tsDocumentos;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    dbePIS = edita<plat::DBEdit>("dbePIS", ds, "NUMERO_PIS", p);
    dbePIS->onExit = [this](QWidget&) { dbePISExit(); };
    registry::LinhaGrade(grade, linha, QStringLiteral("PIS/PASEP"), {dbePIS});
    // The RG number comes from the party through the join, so it is only displayed; the issuer,
    // date and state below are the employee row's own and can be edited.
    txtRG = texto("txtRG", ds, "RG_INSCRICAO", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("RG"), {txtRG});
    dbeOrgaoEmissor = edita<plat::DBEdit>("dbeOrgaoEmissor", ds, "ORGAO_EMISSOR_RG", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Órgão Emissor"), {dbeOrgaoEmissor});
    dbeDataEmissaoRG = edita<plat::DBDateEdit>("dbeDataEmissaoRG", ds, "DATA_EMISSAO_RG", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Emissão"), {dbeDataEmissaoRG});
    dbeUFEmissao = edita<plat::DBEdit>("dbeUFEmissao", ds, "UF_EMISSAO_RG", p);
    dbeUFEmissao->setCharCase(plat::CharCase::Upper);
    sbUFEmissao = botao("sbUFEmissao", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("UF Emissão"), {dbeUFEmissao, sbUFEmissao});
    dbeCNH = edita<plat::DBEdit>("dbeCNH", ds, "CNH", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("CNH"), {dbeCNH});
    dbeValidadeCNH = edita<plat::DBDateEdit>("dbeValidadeCNH", ds, "DATA_VALIDADE_CNH", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Validade CNH"), {dbeValidadeCNH});
    dbeSeguradora = edita<plat::DBEdit>("dbeSeguradora", ds, "ID_SEGURADORA", p);
    sbSeguradora = botao("sbSeguradora", p);
    txtSeguradora = texto("txtSeguradora", ds, "NOME_SEGURADORA", p);
    Destaca(txtSeguradora);
    registry::LinhaGrade(grade, linha, QStringLiteral("Seguradora"),
                         {dbeSeguradora, sbSeguradora, txtSeguradora});
    dbeCodigoSeguro = edita<plat::DBEdit>("dbeCodigoSeguro", ds, "CODIGO_SEGURO", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Código Seguro"), {dbeCodigoSeguro});
    dbeVigenciaSeguro = edita<plat::DBDateEdit>("dbeVigenciaSeguro", ds, "DATA_VIGENCIA_SEGURO", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Vigência Seguro"), {dbeVigenciaSeguro});
    for (plat::DBDateEdit* d : {dbeDataEmissaoRG, dbeValidadeCNH, dbeVigenciaSeguro})
        DataDoInicio(d);
    grade->setRowStretch(linha, 1);
}

// The three hourly costs get their two-decimal display from qryFuncionarioAfterOpen, which formats
// the fields, not from these boxes.
void TF_Entidade2_Funcionario::montaManutencao() {
    plat::DataSource* ds = &dsFuncionario;
    QWidget* p = tsManutencaoIndustrial;
    auto* grade = new QGridLayout(p);
    int linha = 0;
    dbeCustoNormal = edita<plat::DBCurrencyEdit>("dbeCustoNormal", ds, "CUSTO_HORA_NORMAL", p);
    dbeCustoExtra = edita<plat::DBCurrencyEdit>("dbeCustoExtra", ds, "CUSTO_HORA_EXTRA", p);
    dbeCustoTerceiro =
        edita<plat::DBCurrencyEdit>("dbeCustoTerceiro", ds, "CUSTO_HORA_TERCEIRO", p);
    registry::LinhaGrade(grade, linha, QStringLiteral("Custo Hora Normal"), {dbeCustoNormal});
    registry::LinhaGrade(grade, linha, QStringLiteral("Custo Hora Extra"), {dbeCustoExtra});
    registry::LinhaGrade(grade, linha, QStringLiteral("Custo Hora Terceiro"), {dbeCustoTerceiro});
    grade->setRowStretch(linha, 1);
}

// The dismissal as the payroll recorded it, the re-admission and the
// party's earlier employments.
void TF_Entidade2_Funcionario::montaDemissao() {
    tsDemissao = pcFolha->addPage(QStringLiteral("tsDemissao"), QStringLiteral("Demissão"));
    auto* grade = new QGridLayout(tsDemissao);
    int linha = 0;
    // The dismissal data are bound to texts, not edits, so nothing on this page can change them.
    txtDataDemissao = texto("txtDataDemissao", &dsFuncionario, "DATA_DEMISSAO", tsDemissao);
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Demissão"), {txtDataDemissao});
    txtCausaDemissao =
        texto("txtCausaDemissao", &dsFuncionario, "DESCRICAO_CAUSA_DEMISSAO", tsDemissao);
    registry::LinhaGrade(grade, linha, QStringLiteral("Causa Demissão"), {txtCausaDemissao});
    txtAvisoPrevio = texto("txtAvisoPrevio", &dsFuncionario, "DATA_AVISO_PREVIO", tsDemissao);
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Aviso Prévio"), {txtAvisoPrevio});
    txtTipoAviso = texto("txtTipoAviso", &dsFuncionario, "DESCRICAO_TIPO_AVISO", tsDemissao);
    registry::LinhaGrade(grade, linha, QStringLiteral("Tipo Aviso"), {txtTipoAviso});
    txtCagedDemissao = texto("txtCagedDemissao", &dsFuncionario, "DESCRICAO_CAGEDD", tsDemissao);
    registry::LinhaGrade(grade, linha, QStringLiteral("CAGED"), {txtCagedDemissao});
    // AtualizaParametros switches this on for a dismissed employee and off otherwise.
    sbReadimitirFuncionario = botao("sbReadimitirFuncionario", tsDemissao, "Readmitir Funcionário");
    sbReadimitirFuncionario->onClick = [this](QWidget&) { sbReadimitirFuncionarioClick(); };
    grade->addWidget(sbReadimitirFuncionario, linha++, 0, 1, 2);
    auto* registro = new plat::GroupBox(QStringLiteral("gbRegistroDemissoes"),
                                        QStringLiteral("Registro Demissões"), tsDemissao);
    auto* dentro = new QVBoxLayout(registro);
    grdRegistroDemissoes = new plat::DBGrid(QStringLiteral("grdRegistroDemissoes"), registro);
    grdRegistroDemissoes->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_RE"), QStringLiteral("Número Registro"), 100),
         plat::GridColumn(QStringLiteral("DATA_ADMISSAO"), QStringLiteral("Data Admissão"), 100),
         plat::GridColumn(QStringLiteral("DATA_DEMISSAO"), QStringLiteral("Data Demissão"), 100)});
    // The list is for looking only; a line is opened through the button below it, which
    // AtualizaComponente enables when the list has rows.
    grdRegistroDemissoes->setReadOnly(true);
    grdRegistroDemissoes->setDataSource(&dsRegistroDemissoes);
    dentro->addWidget(grdRegistroDemissoes);
    SpeedButton1 = botao("SpeedButton1", registro, "Exibir Detalhes");
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    dentro->addWidget(SpeedButton1);
    grade->addWidget(registro, linha++, 0, 1, 2);
    grade->setRowStretch(linha, 1);
}

// ---------------------------------------------------------------- opening

void TF_Entidade2_Funcionario::AbreQuery(qint64 idEntidade, qint64 codigoRe, qint64 codigoEmpresa) {
    // The parameters are set while the query is closed, and the open then reads with them. A zero
    // in codigoRe or codigoEmpresa means no filter on that column.
    qryFuncionario.close();
    qryFuncionario.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(plat::Value(idEntidade));
    qryFuncionario.paramByName(QStringLiteral("CODIGO_RE")).setValue(plat::Value(codigoRe));
    qryFuncionario.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(plat::Value(codigoEmpresa));
    qryFuncionario.open();
    // Remembered after the open, so if it raises, ReabreFuncionario still has the last filters
    // that worked.
    filtroRe_ = codigoRe;
    filtroEmpresa_ = codigoEmpresa;
    // A null value when the party has no employee row yet; the satellites are opened with it all
    // the same, so they never keep the previous employee's data.
    const plat::Value codigo = CodigoFuncionario();
    vinculos_->Abre(codigo);
    objetos_->Abre(codigo);
    folha_->AbreDependentes(codigo);
    Q_RegistroDemissoes.close();
    Q_RegistroDemissoes.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(qryFuncionario.isEmpty() ? plat::Value(idEntidade)
                                           : Campo(qryFuncionario, "ID_ENTIDADE").value());
    // The shown employment is left out by its dismissal date. For an employee still at work the
    // date is null, and the query replaces it with year 1, because a comparison with null would
    // drop every line; so all past dismissals are listed.
    Q_RegistroDemissoes.paramByName(QStringLiteral("DATA_DEMISSAO"))
        .setValue(qryFuncionario.isEmpty() ? plat::Value()
                                           : Campo(qryFuncionario, "DATA_DEMISSAO").value());
    Q_RegistroDemissoes.open();
}

// Formats belong to the fields of the open query, so they are set again after each open.
void TF_Entidade2_Funcionario::qryFuncionarioAfterOpen() {
    for (const char* c : {"CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO", "SALARIO",
                          "SALARIO_CONTRATUAL"})
        Campo(qryFuncionario, c).setDisplayFormat(QStringLiteral(",#0.00"));
    Campo(qryFuncionario, "PERCENTUAL_INSALUBRIDADE").setDisplayFormat(QStringLiteral(",0.00"));
    // permissoes_ is null until montaTela creates it; an open before that sets the formats only.
    if (permissoes_)
        permissoes_->AposLeitura();
}

// Decides both whether the permissions tab is visible and whether the user name may be changed, so
// the two rules cannot drift apart. The account name is compared in upper case.
bool TF_Entidade2_Funcionario::PodeVerPermissoes() {
    return frame::UsuarioPossuiRole(QStringLiteral("TALDA_ADMIN")) ||
           frame::CurrentDbUser().toUpper() == QLatin1String("TALDA");
}

bool TF_Entidade2_Funcionario::mostraRetorno() const {
    // isHidden() tells what setVisible last asked for. isVisible() would also be false while the
    // window itself is not on screen, and the state would be lost.
    return !B_Retornar->isHidden();
}

// Prepares the window at each showing. The general switches come first and the narrower rules
// after them, since the later calls override the earlier ones.
void TF_Entidade2_Funcionario::FormShow() {
    TF_DetailGrid2::FormShow();
    mostrando_ = true;
    permissoes_->OcultaFolha();
    tsPermissoes->setTabVisible(PodeVerPermissoes());
    tsFolhaPagamento->setTabVisible(
        frame::ConfigValue(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).toInt() == 1);
    PageControl1->setActivePage(tsGeral);
    B_Retornar->setVisible(false);
    AtualizaParametros();
    // Without a row, or with one being inserted, this is a new employment. The company can be
    // chosen only then.
    const bool novo =
        qryFuncionario.state() == plat::DataSet::State::Insert || qryFuncionario.isEmpty();
    // Must follow AtualizaParametros, which goes through the edits and buttons of the tabs and
    // would enable the company again for an employee still at work.
    dbeEmpresa->setEnabled(novo);
    sbEmpresa->setEnabled(novo);
    // An existing row goes straight into edit, even a dismissed one; for that one aoMudarDados
    // keeps the save button off and FormCloseQuery asks nothing.
    if (!novo && !qryFuncionario.editing())
        qryFuncionario.edit();
    permissoes_->AplicaRegras();
    if (TelaPapel::EntidadeAtiva()) {
        objetos_->grdObjetoCusto->setEnabled(true);
        // The row may already be in edit, but the save stays off at first; aoMudarDados turns it
        // on with the next data event.
        B_Grava->setEnabled(false);
    } else {
        papel_.AplicaModoEntidade();
        objetos_->grdObjetoCusto->setEnabled(false);
    }
    permissoes_->AtualizaTituloRomaneioIntegrado();
    // For an existing row the company is locked, so the focus goes to the cost object instead, if
    // that is enabled.
    if (dbeEmpresa->isEnabled())
        dbeEmpresa->setFocus();
    else if (dbeObjetoCusto->isEnabled())
        dbeObjetoCusto->setFocus();
}

// The read-only mode of an inactive party holds for every tab.
void TF_Entidade2_Funcionario::aplicaModoDaAba() {
    // Covers both branches because the cost grid has to be switched back on as well as off.
    if (TelaPapel::EntidadeAtiva()) {
        objetos_->grdObjetoCusto->setEnabled(true);
    } else {
        papel_.AplicaModoEntidade();
        objetos_->grdObjetoCusto->setEnabled(false);
    }
}

void TF_Entidade2_Funcionario::PageControl1Change() {
    // Page changes outside a showing load nothing. FormClose relies on this: it clears the flag
    // before it goes back to tsGeral.
    if (!mostrando_)
        return;
    // Read again on each page change, since the company in the row may have changed meanwhile.
    reabreParametroFolha();
    plat::TabSheet* aba = PageControl1->activePage();
    // Permissions, payroll and photo are loaded on entering their tab, which keeps that work out
    // of the opening.
    if (aba == tsPermissoes)
        permissoes_->AoEntrar();
    else if (aba == tsFolhaPagamento)
        folha_->AoEntrar();
    else if (aba == tsDocumentos)
        arquivos_->CarregaFoto();
    // Stays last, so that whatever loading did to the tab's controls, the read-only mode of an
    // inactive party is applied over it.
    aplicaModoDaAba();
}

void TF_Entidade2_Funcionario::pcFolhaChange() {
    if (!mostrando_)
        return;
    // The digital files have a loader of their own; the other payroll pages, the dismissal
    // included, are left to folha_.
    if (pcFolha->activePage() == tsArquivosDigitais)
        arquivos_->AbreArquivos();
    else
        folha_->AoMostrarPagina();
    aplicaModoDaAba();
}

// The company whose payroll settings apply. A new row with no company chosen yet falls back to the
// user's current company, so the parameters can be read before the choice.
plat::Value TF_Entidade2_Funcionario::EmpresaDaFolha() {
    const bool temLinha = LinhaExiste();
    return temLinha && !Campo(qryFuncionario, "CODIGO_EMPRESA").isNull()
               ? Campo(qryFuncionario, "CODIGO_EMPRESA").value()
               : frame::CurrentCompany();
}

// Depends on EmpresaDaFolha at the moment of the call; after a change of company it has to run
// again.
void TF_Entidade2_Funcionario::reabreParametroFolha() {
    qryParametroFolha.close();
    qryParametroFolha.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaDaFolha());
    qryParametroFolha.open();
}

// Brings caption, parameters and enabled state in line with the current row. It returns to tsGeral
// first, so it is not meant for a refresh that should leave the user on another tab.
void TF_Entidade2_Funcionario::AtualizaParametros() {
    PageControl1->setActivePage(tsGeral);
    const bool temLinha = LinhaExiste();
    reabreParametroFolha();
    plat::Query& e = EntidadeAberta().qryEntidade;
    // While inserting, the caption takes the party's code and name, as the employee row may not
    // have its own yet; a stored row shows the employee's code and name.
    const bool inserindo = qryFuncionario.state() == plat::DataSet::State::Insert || !temLinha;
    setCaption(QStringLiteral("Funcionário: ") +
               (inserindo ? Campo(e, "CODIGO_ENTIDADE").asString() + QStringLiteral(" - ") +
                                Campo(e, "NOME").asString()
                          : Campo(qryFuncionario, "CODIGO_FUNCIONARIO").asString() +
                                QStringLiteral(" - ") + Campo(qryFuncionario, "NOME").asString()));
    permissoes_->EscolheAprovacaoPedido();
    qryTipoDeficiencia.close();
    qryTipoDeficiencia.open();
    const bool demitido = temLinha && !Campo(qryFuncionario, "DATA_DEMISSAO").isNull();
    // The blanket switch goes first and the exceptions after it. For a dismissed employee it has
    // just disabled the re-admission button along with the others, so that one is enabled again
    // below.
    AtualizaComponente(!demitido);
    if (demitido) {
        B_Sair->setEnabled(true);
        sbReadimitirFuncionario->setEnabled(true);
    } else {
        // An employee still at work can be saved while the row is in edit, and has nothing to be
        // re-admitted from.
        B_Grava->setEnabled(qryFuncionario.editing());
        sbReadimitirFuncionario->setEnabled(false);
    }
}

// Turns the tabs' input controls on or off together, then restores the cases with a rule of their
// own. Edits get both the enabled and the writable state, so enabling a box also undoes an earlier
// write lock.
void TF_Entidade2_Funcionario::AtualizaComponente(bool ativa) {
    const auto liga = [ativa](QWidget* w) {
        w->setEnabled(ativa);
        if (auto* e = dynamic_cast<plat::Edit*>(w))
            frame::SetEditsWritable(e, ativa);
    };
    // The search goes down through all levels of PageControl1, so it also reaches controls the
    // satellites placed on the tabs. A control of a type not tested here keeps its state.
    for (QWidget* w : PageControl1->findChildren<QWidget*>()) {
        if (dynamic_cast<plat::DBEdit*>(w) || dynamic_cast<plat::DBRadioGroup*>(w) ||
            dynamic_cast<plat::SpeedButton*>(w) || dynamic_cast<plat::DBCheckBox*>(w) ||
            dynamic_cast<plat::DBComboBox*>(w) || dynamic_cast<plat::DBLookupCombo*>(w))
            liga(w);
    }
    // From here on the blanket switch is corrected, so these lines cannot move above the loop. The
    // details button depends on there being earlier dismissals, not on ativa: for a dismissed
    // employee it stays usable if others are listed.
    SpeedButton1->setEnabled(!Q_RegistroDemissoes.isEmpty());
    objetos_->SomenteLeitura(!ativa);
    vinculos_->AtualizaBotoes();
    permissoes_->AplicaRegras();
    // Who a row's rights belong to is set only by those who see them.
    if (!PodeVerPermissoes()) {
        // The loop has just made both controls usable, hence the lock comes after it.
        frame::SetEditsWritable(dbeUsername, false);
        sbUsername->setEnabled(false);
    }
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Funcionario::aoMudarDados() {
    // Runs on each data event of the row. For an inactive party it leaves the button alone, as
    // AplicaModoEntidade governs that case.
    if (!TelaPapel::EntidadeAtiva())
        return;
    // An earlier employment on view is never saved.
    if (mostraRetorno()) {
        B_Grava->setEnabled(false);
        return;
    }
    // The query's state is tested before the field is read. A first row still being inserted
    // counts as not dismissed, so it can be saved.
    const bool demitido = qryFuncionario.active() && !qryFuncionario.isEmpty() &&
                          !Campo(qryFuncionario, "DATA_DEMISSAO").isNull();
    B_Grava->setEnabled(!demitido && qryFuncionario.editing());
}

// Fills a new row: the link to the party, the defaults of this screen, then those of the profile
// and the payroll. Later calls win where two set the same column.
void TF_Entidade2_Funcionario::qryFuncionarioAfterInsert() {
    plat::DataSet& q = qryFuncionario;
    plat::Query& e = EntidadeAberta().qryEntidade;
    setCaption(QStringLiteral("Funcionário: ") + Campo(e, "CODIGO_ENTIDADE").asString() +
               QStringLiteral(" - ") + Campo(e, "NOME").asString());
    Campo(q, "ID_ENTIDADE").setValue(Campo(e, "ID_ENTIDADE").value());
    Campo(q, "SITUACAO").setValue(QStringLiteral("A"));
    // The query selects TIPO 'PR' alone, so a row with another type would vanish from the screen
    // at the next open.
    Campo(q, "TIPO").setValue(QStringLiteral("PR"));
    Campo(q, "SEXO").setValue(QStringLiteral("F"));
    Campo(q, "CASADO_BRASILEIRO").setValue(0);
    Campo(q, "DEFICIENTE_FISICO").setValue(0);
    Campo(q, "TIPO_DEFICIENCIA").clear();
    PoePadroesPerfil(q);
    PoePadroesFolha(q);
    // These are columns of the party, brought in by the join when a stored row is read. A new row
    // has not been through the join, so they are copied for display.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
        Campo(q, c).setValue(Campo(e, c).value());
    Campo(q, "RG_INSCRICAO").setValue(Campo(e, "NUMERO_RG").value());
    Campo(q, "NASCIMENTO_ENTIDADE").setValue(Campo(e, "DATA_NASCIMENTO").value());
    // Has to follow the assignment of ID_ENTIDADE, from which the new code is worked out.
    codigosNovaLinha();
}

// The party's first row bears the party's id; later rows, of either type,
// draw from the party sequence so that no two rows share a code.
void TF_Entidade2_Funcionario::codigosNovaLinha() {
    // No company is chosen at this point, so codeRe is asked with a null one; under the "R"
    // setting that gives the highest number of all companies plus 1.
    plat::DataSet& q = qryFuncionario;
    const qint64 codigo = CodigoNovaPessoa(Campo(q, "ID_ENTIDADE").value());
    Campo(q, "CODIGO_FUNCIONARIO").setValue(plat::Value(codigo));
    Campo(q, "CODIGO_RE").setValue(plat::Value(codigoRe(plat::Value(), codigo)));
}

// The registration number by the setting: the employee code, the highest +
// 1 (of the company, or of every company while none is chosen) or the
// sequence.
qint64 TF_Entidade2_Funcionario::codigoRe(const plat::Value& empresa, qint64 codigoFuncionario) {
    // Trimmed and put in upper case, so " r " counts as R. Any value other than E or R, an empty
    // one included, ends at the sequence.
    const QString chave =
        frame::ConfigValue(QStringLiteral("CODIGO_RE_FUNCIONARIO")).toString().trimmed().toUpper();
    if (chave == QLatin1String("E"))
        return codigoFuncionario;
    if (chave == QLatin1String("R"))
        return proximoRegistroEmpresa(empresa);
    return frame::NextSequenceValue(QStringLiteral("TALDA_RH.SQ_CODIGO_RE"));
}

// With 41 as the highest number the result is 42. With no rows MAX is null, null + 1 stays null,
// and COALESCE turns it into 1. The casts give a null parameter a type, so that the IS NULL test
// can be evaluated.
qint64 TF_Entidade2_Funcionario::proximoRegistroEmpresa(const plat::Value& empresa) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT COALESCE(MAX(CODIGO_RE) + 1, 1) FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE CAST(:CODIGO_EMPRESA AS numeric) IS NULL\n"
                       "    OR CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.open();
    return q.field(0).asInteger();
}

// ---------------------------------------------------------------- save and close

// Every save of this row is committed at once: the row is someone's rights.
// A refused save takes back only its own writes; the party's changes stay
// in the transaction and the row stays in edit.
bool TF_Entidade2_Funcionario::GravaFuncionario() {
    // Nothing open, or no row and none being inserted, means nothing to save and counts as
    // success, so callers may go on.
    if (!qryFuncionario.active() || (qryFuncionario.isEmpty() && !qryFuncionario.editing()))
        return true;
    // No result is examined here, so a refused save has to leave by an exception; reaching the
    // next line means the write went through.
    GravaLinhaPessoa(qryFuncionario, registry::teFuncionario);
    return true;
}

// ExecutaOnExit comes before the save, so whatever it changes in the row is still written. A save
// that raises skips the rest: the modal result is not set and the company stays as it was.
void TF_Entidade2_Funcionario::B_GravaClick() {
    ExecutaOnExit();
    if (!GravaFuncionario())
        return;
    setModalResult(plat::mrOk);
    // The row now exists under its company, so the choice is closed just as FormShow closes it for
    // an existing row.
    frame::SetEditsWritable(dbeEmpresa, false);
    sbEmpresa->setEnabled(false);
}

// The question is asked only when there is something that may be saved: an active party, a row in
// edit, no earlier employment on view and no dismissal. In the other cases canClose is left as it
// came. The query is tested for being active before its dismissal field is read.
void TF_Entidade2_Funcionario::FormCloseQuery(bool& canClose) {
    if (!TelaPapel::EntidadeAtiva() || !qryFuncionario.active() || !qryFuncionario.editing() ||
        mostraRetorno() || !Campo(qryFuncionario, "DATA_DEMISSAO").isNull())
        return;
    PerguntaAoFechar(
        *this, qryFuncionario, [this] { return GravaFuncionario(); }, canClose);
}

// The satellites are closed while the employee row is still open, and the query after them.
// AoFecharEscolha is optional and runs last, when this window no longer holds the row.
void TF_Entidade2_Funcionario::FormClose(plat::CloseAction&) {
    mostrando_ = false;
    PageControl1->setActivePage(tsGeral);
    objetos_->Fecha();
    vinculos_->Fecha();
    qryFuncionario.close();
    if (AoFecharEscolha)
        AoFecharEscolha();
}

// ---------------------------------------------------------------- satellites

plat::Value TF_Entidade2_Funcionario::CodigoFuncionario() {
    if (!LinhaExiste())
        return {};
    return Campo(qryFuncionario, "CODIGO_FUNCIONARIO").value();
}

// A row being inserted counts even if the query is still empty, so a new employee is treated as
// present before the first save.
bool TF_Entidade2_Funcionario::LinhaExiste() const {
    return qryFuncionario.active() && (!qryFuncionario.isEmpty() || qryFuncionario.editing());
}

// True without a row too, so a new employee is never taken for a dismissed one.
bool TF_Entidade2_Funcionario::DemissaoVazia() {
    return !LinhaExiste() || Campo(qryFuncionario, "DATA_DEMISSAO").isNull();
}

// Saves the employee on behalf of a detail. Without a row the query is put in edit first; a row
// that is present but not in edit has nothing pending and gives true without a write.
bool TF_Entidade2_Funcionario::GravaPessoa() {
    if (!LinhaExiste())
        qryFuncionario.edit();
    if (qryFuncionario.editing())
        return GravaFuncionario();
    return true;
}

// This and the two methods below let the detail windows refresh a grid through the screen, without
// knowing which satellite owns it.
void TF_Entidade2_Funcionario::AtualizaGridDependente(const plat::Value& idDependente) {
    folha_->AtualizaGridDependente(idDependente);
}

void TF_Entidade2_Funcionario::AtualizaGridEmpresa(const plat::Value& sequencial) {
    vinculos_->AtualizaGridEmpresa(sequencial);
}

void TF_Entidade2_Funcionario::AtualizaGridSubordinados(const plat::Value& sequencial) {
    vinculos_->AtualizaGridSubordinados(sequencial);
}

// The page is brought forward first, because a box on a hidden page cannot take the focus.
void TF_Entidade2_Funcionario::FocaEmpresa() {
    PageControl1->setActivePage(tsGeral);
    if (dbeEmpresa->isEnabled())
        dbeEmpresa->setFocus();
}

// First half of a pair with ExameDaAdmissao: it keeps the admission date as it stands before an
// edit, so the other can tell whether it changed. Without a row it keeps an invalid date.
void TF_Entidade2_Funcionario::GuardaDataAdmissao() {
    oldDataAdmissao =
        LinhaExiste() ? Campo(qryFuncionario, "DATA_ADMISSAO").asDateTime() : QDateTime();
}

// Offers the admission date as that of the last medical exam, but never over a date already
// entered. With nothing kept and an admission typed, the exam takes the typed date; with the
// admission left as it was, the exam stays empty. It compares with what GuardaDataAdmissao kept,
// so that has to run first.
void TF_Entidade2_Funcionario::ExameDaAdmissao() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing() || !Campo(f, "DATA_ULTIMO_EXAME").isNull())
        return;
    const QDateTime admissao =
        Campo(f, "DATA_ADMISSAO").isNull() ? QDateTime() : Campo(f, "DATA_ADMISSAO").asDateTime();
    if (admissao != oldDataAdmissao)
        Campo(f, "DATA_ULTIMO_EXAME").setValue(Campo(f, "DATA_ADMISSAO").value());
}

// Goes through AbreQuery with the filters last used, so the satellites and the list of dismissals
// are reopened as well and an earlier employment on view stays the one shown.
void TF_Entidade2_Funcionario::ReabreFuncionario() {
    AbreQuery(entidade_, filtroRe_, filtroEmpresa_);
}

// Repeats the destructor's test, so the global is dropped by whichever of the two runs first and a
// newer screen's pointer is left alone.
void TF_Entidade2_Funcionario::FormDestroy() {
    if (F_Entidade2_Funcionario == this)
        F_Entidade2_Funcionario = nullptr;
}

}  // namespace roles
