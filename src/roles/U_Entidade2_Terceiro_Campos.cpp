/*
 * Builds the form for one row of qryFuncionario, reached through dsFuncionario, and ties its coded
 * fields to their look-ups. The mounting methods hand field tables to poeCampos, which creates the
 * controls and records edits and buttons by column name in edits_ and botoes_. ligaPesquisas then
 * joins those maps to the table in pesquisasTerceiro, so the tabs must be built before it runs.
 * From there a choice in the dialog goes through pesquisa into the row and on to saidaPesquisa,
 * which also runs when the field is left and writes the description column.
 */
#include <QGridLayout>
#include <QHBoxLayout>

#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "roles/LinhaPessoa.h"
#include "roles/U_Entidade2_Terceiro.h"

// The third party's data tabs, built from tables of their fields, and the
// look-ups of the coded fields: a button and F3 open the dialog, leaving the
// field fills the code's description.

namespace roles {

// The kind decides what poeCampos creates: Texto a plain edit, Data a date edit, Codigo an edit
// with a button, Marca a check box storing "1" or "0", Mostra a text that cannot be typed in.
// Marca and Mostra leave no entry in edits_.
enum class TipoCampoTerceiro { Texto, Data, Codigo, Marca, Mostra };

// One field of a tab. The column name also names the controls, so CNH gives dbeCNH, and it is the
// key under which the edit and button are found later.
struct CampoTerceiro {
    const char* coluna;
    const char* rotulo;
    TipoCampoTerceiro tipo = TipoCampoTerceiro::Texto;
    int tamanho = 0;                  // the most characters typed; 0 any
    bool maiusculas = false;          // typed in upper case
    // Read for Codigo fields only; when it is null the row gets the edit and button without a text
    // beside them, as for the U.F. fields, whose code is already readable.
    const char* descricao = nullptr;  // a code: the column beside it
};

// How one coded field is chosen and described. campo must match the coluna of a Codigo field
// placed on some tab, or ligaPesquisas finds neither edit nor button for it.
struct PesquisaTerceiro {
    const char* campo;
    const char* sql;  // filters by :WordSearch unless busca is false
    // The column of sql whose value is stored, counted from 1. ID_SEGURADORA is selected first and
    // uses 1; ID_CATEGORIA_TRABALHADOR uses 3, because column 2 is the code the user reads and
    // column 3 the key kept in the row.
    int resultado;
    // When null, saidaPesquisa stops before reading the three names below, so they may be null
    // too.
    const char* descricao;  // the column filled on exit, or null
    const char* tabela;
    const char* colunaDescricao;
    // The key in tabela, which may differ from campo: CODIGO_NACIONALIDADE_MAE is looked up by
    // CODIGO_NACIONALIDADE.
    const char* colunaCodigo;
    // Decides what a blank code does on exit: true leaves the description as it stands, false
    // clears it. It has no effect where descricao is null.
    bool exigeCodigo;
    // False for the company alone, whose query has no :WordSearch to bind and lists every company.
    bool busca = true;
};

namespace {

constexpr auto kCampoTexto = TipoCampoTerceiro::Texto;
constexpr auto kCampoData = TipoCampoTerceiro::Data;
constexpr auto kCampoCodigo = TipoCampoTerceiro::Codigo;
constexpr auto kCampoMarca = TipoCampoTerceiro::Marca;
constexpr auto kCampoMostra = TipoCampoTerceiro::Mostra;

// Shared by the three U.F. fields. The column is put in upper case, so the word bound to
// :WordSearch must be in upper case as well to match.
const char* const kEstadosTerceiro =
    "SELECT NOME \"Nome\", UF \"U.F.\" FROM TALDA_MAT.ESTADO\n"
    " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME";
// Serves the person's, the mother's and the father's nationality; their entries differ only in the
// field and the description column. A change in the column order here must be followed by
// resultado in all three.
const char* const kNacionalidadesTerceiro =
    "SELECT DESCRICAO \"Descrição\", CODIGO_NACIONALIDADE \"Código\"\n"
    "  FROM TALDA_RH.NACIONALIDADE WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO";
// Used for both the FGTS bank and the payment bank, each with its own description column.
const char* const kBancosTerceiro =
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALDA_FIN.BANCO\n"
    " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME";

// The look-ups of every Codigo field on the tabs. A new Codigo field needs an entry here, or its
// button and F3 do nothing.
const std::vector<PesquisaTerceiro>& pesquisasTerceiro() {
    // Static because the handlers made in ligaPesquisas keep references to these entries for as
    // long as the screen lives; a list built anew on each call would leave them dangling.
    static const std::vector<PesquisaTerceiro> p = {
        {"UF_NASCIMENTO", kEstadosTerceiro, 2, nullptr, nullptr, nullptr, nullptr, false},
        {"CODIGO_NACIONALIDADE", kNacionalidadesTerceiro, 2, "DESCRICAO_NACIONALIDADE",
         "TALDA_RH.NACIONALIDADE", "DESCRICAO", "CODIGO_NACIONALIDADE", true},
        {"CODIGO_ESTADO_CIVIL",
         "SELECT DESCRICAO \"Descrição\", CODIGO_ESTADO_CIVIL \"Código\"\n"
         "  FROM TALDA_RH.ESTADO_CIVIL WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO",
         2, "DESCRICAO_ESTADO_CIVIL", "TALDA_RH.ESTADO_CIVIL", "DESCRICAO", "CODIGO_ESTADO_CIVIL",
         false},
        {"CODIGO_NACIONALIDADE_MAE", kNacionalidadesTerceiro, 2, "DESCRICAO_NACIONALIDADE_MAE",
         "TALDA_RH.NACIONALIDADE", "DESCRICAO", "CODIGO_NACIONALIDADE", true},
        {"CODIGO_NACIONALIDADE_PAI", kNacionalidadesTerceiro, 2, "DESCRICAO_NACIONALIDADE_PAI",
         "TALDA_RH.NACIONALIDADE", "DESCRICAO", "CODIGO_NACIONALIDADE", true},
        {"CODIGO_COR_RACA",
         "SELECT DESCRICAO \"Descrição\", CODIGO_COR_RACA \"Código\"\n"
         "  FROM TALDA_RH.COR_RACA WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO",
         2, "DESCRICAO_COR_RACA", "TALDA_RH.COR_RACA", "DESCRICAO", "CODIGO_COR_RACA", true},
        {"UF_EMISSAO_RG", kEstadosTerceiro, 2, nullptr, nullptr, nullptr, nullptr, false},
        {"UF_EMISSAO_CARTEIRA", kEstadosTerceiro, 2, nullptr, nullptr, nullptr, nullptr, false},
        {"CODIGO_BANCO_FGTS", kBancosTerceiro, 2, "NOME_BANCO_FGTS", "TALDA_FIN.BANCO", "NOME",
         "CODIGO_BANCO", false},
        {"ID_SEGURADORA",
         "SELECT ID_SEGURADORA \"Código\", NOME \"Nome\" FROM TALDA_FIS.SEGURADORA\n"
         " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME",
         1, "NOME_SEGURADORA", "TALDA_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", false},
        {"CODIGO_GRAU_INSTRUCAO",
         "SELECT DESCRICAO \"Descrição\", CODIGO_GRAU_INSTRUCAO \"Código\"\n"
         "  FROM TALDA_RH.GRAU_INSTRUCAO WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY "
         "DESCRICAO",
         2, "DESCRICAO_GRAU_INSTRUCAO", "TALDA_RH.GRAU_INSTRUCAO", "DESCRICAO",
         "CODIGO_GRAU_INSTRUCAO", true},
        {"ID_TIPO_PAGAMENTO",
         "SELECT DESCRICAO \"Descrição\", ID_TIPO_PAGAMENTO \"Código\"\n"
         "  FROM TALDA_RH.TIPO_PAGAMENTO WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY "
         "DESCRICAO",
         2, "DESCRICAO_TIPO_PAGAMENTO", "TALDA_RH.TIPO_PAGAMENTO", "DESCRICAO", "ID_TIPO_PAGAMENTO",
         true},
        {"CODIGO_BANCO", kBancosTerceiro, 2, "NOME_BANCO", "TALDA_FIN.BANCO", "NOME",
         "CODIGO_BANCO", true},
        {"CODIGO_VINCULO_EMPREGATICIO",
         "SELECT DESCRICAO \"Nome\", CODIGO_VINCULO_EMPREGATICIO \"Código\"\n"
         "  FROM TALDA_RH.VINCULO_EMPREGATICIO WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
         " ORDER BY DESCRICAO",
         2, "DESCRICAO_VINCULO_EMPREGATICIO", "TALDA_RH.VINCULO_EMPREGATICIO", "DESCRICAO",
         "CODIGO_VINCULO_EMPREGATICIO", true},
        {"ID_CATEGORIA_TRABALHADOR",
         "SELECT DESCRICAO \"Descrição\", CODIGO_CATEGORIA_TRABALHADOR \"Código\",\n"
         "       ID_CATEGORIA_TRABALHADOR \"Chave\"\n"
         "  FROM TALDA_RH.CATEGORIA_TRABALHADOR WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
         " ORDER BY DESCRICAO",
         3, "DESCRICAO_CATEGORIA", "TALDA_RH.CATEGORIA_TRABALHADOR", "DESCRICAO",
         "ID_CATEGORIA_TRABALHADOR", true},
        {"CODIGO_FUNCAO",
         "SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM TALDA_RH.FUNCAO\n"
         " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO",
         2, "DESCRICAO_FUNCAO", "TALDA_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO", true},
        {"CODIGO_EMPRESA",
         "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\"\n"
         "  FROM TALDA_FIS.EMPRESA ORDER BY RAZAO_SOCIAL",
         2, nullptr, nullptr, nullptr, nullptr, false, false},
    };
    return p;
}

// Makes a radio group bound to a column. itens and valores are matched by position, so both lists
// must have the same length and order: in rgSexo "Feminino" stands for "F" and "Masculino" for
// "M".
plat::DBRadioGroup* radioTerceiro(const char* nome, const char* titulo, QStringList itens,
                                  QStringList valores, plat::DataSource* ds, const char* campo,
                                  QWidget* pai) {
    auto* g = new plat::DBRadioGroup(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    g->setItems(itens, int(itens.size()));
    g->values = std::move(valores);
    g->setDataField(ds, QString::fromLatin1(campo));
    return g;
}

}  // namespace

// One row of a tab per field: caption, edit, and for a code its button and
// description.
void TF_Entidade2_Terceiro::poeCampos(QWidget* pagina, const std::vector<CampoTerceiro>& campos) {
    // A tab may come with a grid already holding other controls, as the personal data tab does;
    // otherwise the grid is created here, and the callers rely on it afterwards.
    auto* grade = qobject_cast<QGridLayout*>(pagina->layout());
    if (!grade)
        grade = new QGridLayout(pagina);
    // Counting from the rows already in the grid keeps the new fields from covering what was
    // placed before.
    int linha = grade->rowCount();
    plat::DataSource* ds = &dsFuncionario;
    for (const CampoTerceiro& c : campos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString rotulo = QString::fromUtf8(c.rotulo);
        // A check box carries its own caption, so it spans columns 1 to 3 and takes its row
        // directly. This is the one branch that advances linha itself; the others hand it to
        // LinhaGrade.
        if (c.tipo == TipoCampoTerceiro::Marca) {
            auto* m = new plat::DBCheckBox(QStringLiteral("cb") + coluna, rotulo, pagina);
            m->valueChecked = QStringLiteral("1");
            m->valueUnchecked = QStringLiteral("0");
            m->setDataField(ds, coluna);
            grade->addWidget(m, linha++, 1, 1, 3);
            // The check box is not kept in edits_, so this member is the way for the rest of the
            // screen to reach it.
            if (coluna == QLatin1String("DEFICIENTE_FISICO"))
                cbDeficiente = m;
            continue;
        }
        if (c.tipo == TipoCampoTerceiro::Mostra) {
            auto* t = new plat::DBText(QStringLiteral("txt") + coluna, pagina);
            t->setDataField(ds, coluna);
            registry::LinhaGrade(grade, linha, rotulo, {t});
            continue;
        }
        // DBDateEdit is handled as a DBEdit from here on, so data binding, length and case are set
        // in one place for both.
        plat::DBEdit* e = c.tipo == TipoCampoTerceiro::Data
                              ? new plat::DBDateEdit(QStringLiteral("dbe") + coluna, pagina)
                              : new plat::DBEdit(QStringLiteral("dbe") + coluna, pagina);
        e->setDataField(ds, coluna);
        if (c.tamanho > 0)
            e->setMaxLength(c.tamanho);
        if (c.maiusculas)
            e->setCharCase(plat::CharCase::Upper);
        // The cast holds because the same test on tipo created a DBDateEdit above.
        if (c.tipo == TipoCampoTerceiro::Data)
            DataDoInicio(static_cast<plat::DBDateEdit*>(e));
        // Keyed by column alone, across all tabs: placing a column a second time would replace the
        // first edit here, and the look-up would then serve only the later one.
        edits_.insert(coluna, e);
        if (c.tipo != TipoCampoTerceiro::Codigo) {
            registry::LinhaGrade(grade, linha, rotulo, {e});
            continue;
        }
        auto* b =
            new plat::SpeedButton(QStringLiteral("sb") + coluna, QStringLiteral("..."), pagina);
        botoes_.insert(coluna, b);
        if (c.descricao) {
            auto* t = new plat::DBText(QStringLiteral("txt") + coluna, pagina);
            t->setDataField(ds, QString::fromLatin1(c.descricao));
            Destaca(t);
            registry::LinhaGrade(grade, linha, rotulo, {e, b, t});
        } else {
            registry::LinhaGrade(grade, linha, rotulo, {e, b});
        }
    }
}

// Creates the grid itself, since the photo and signature go in before the fields. Column 5 is used
// for them because a field row with a check box reaches up to column 3.
void TF_Entidade2_Terceiro::montaDadosPessoais() {
    QWidget* p = tsDadosPessoais;
    auto* grade = new QGridLayout(p);
    imgFoto = new plat::Image(QStringLiteral("imgFoto"), p);
    imgFoto->setFixedSize(120, 150);
    imgFoto->setStretch(true);
    imgFoto->onDblClick = [this](QWidget&) { imgFotoDblClick(); };
    imgAssinatura = new plat::Image(QStringLiteral("imgAssinatura"), p);
    imgAssinatura->setFixedSize(120, 50);
    imgAssinatura->setStretch(true);
    imgAssinatura->onDblClick = [this](QWidget&) { imgAssinaturaDblClick(); };
    grade->addWidget(imgFoto, 0, 5, 6, 1);
    grade->addWidget(imgAssinatura, 6, 5, 2, 1);
    // Members left out take the defaults of CampoTerceiro: REFERENCIA_NUMERICA stops at 6
    // characters and keeps the case typed, while UF_NASCIMENTO gives 2 and true, so two letters in
    // upper case.
    poeCampos(p, {{"CODIGO_EMPRESA", "Empresa", kCampoCodigo, 0, false, "RAZAO_SOCIAL_EMPRESA"},
                  {"REFERENCIA_NUMERICA", "Referência Numérica", kCampoTexto, 6},
                  {"CODIGO_FUNCAO", "Código Função", kCampoCodigo, 0, false, "DESCRICAO_FUNCAO"},
                  {"LOCAL_NASCIMENTO", "Local Nascimento", kCampoTexto, 0, true},
                  {"UF_NASCIMENTO", "U.F. Nascimento", kCampoCodigo, 2, true},
                  {"CODIGO_NACIONALIDADE", "Nacionalidade", kCampoCodigo, 0, false,
                   "DESCRICAO_NACIONALIDADE"},
                  {"DATA_CHEGADA", "Data Chegada", kCampoData},
                  {"NATURALIZADO", "Naturalizado", kCampoTexto, 1, true},
                  {"CODIGO_ESTADO_CIVIL", "Estado Civil", kCampoCodigo, 0, false,
                   "DESCRICAO_ESTADO_CIVIL"},
                  {"CASADO_BRASILEIRO", "Casado Brasileiro(a)", kCampoMarca},
                  {"NOME_CONJUGE", "Nome Cônjuge", kCampoTexto, 0, true},
                  {"NOME_MAE", "Nome Mãe", kCampoTexto, 0, true},
                  {"CODIGO_NACIONALIDADE_MAE", "Nacionalidade Mãe", kCampoCodigo, 0, false,
                   "DESCRICAO_NACIONALIDADE_MAE"},
                  {"NOME_PAI", "Nome Pai", kCampoTexto, 0, true},
                  {"CODIGO_NACIONALIDADE_PAI", "Nacionalidade Pai", kCampoCodigo, 0, false,
                   "DESCRICAO_NACIONALIDADE_PAI"},
                  {"CODIGO_COR_RACA", "Cor/Raça", kCampoCodigo, 0, false, "DESCRICAO_COR_RACA"},
                  {"DEFICIENTE_FISICO", "Possui Deficiência", kCampoMarca}});
    // These shortcuts can be taken only after poeCampos has filled the maps; before that, value()
    // would return null.
    dbeEmpresa = edits_.value(QStringLiteral("CODIGO_EMPRESA"));
    sbEmpresa = botoes_.value(QStringLiteral("CODIGO_EMPRESA"));
    dbeReferencia = edits_.value(QStringLiteral("REFERENCIA_NUMERICA"));
    sbReferencia = new plat::SpeedButton(QStringLiteral("sbReferencia"), QStringLiteral("..."), p);
    sbReferencia->setHint(QStringLiteral("Gerar próximo código  Referência Numérica"));
    sbReferencia->onClick = [this](QWidget&) { sbReferenciaClick(); };
    grade->addWidget(sbReferencia, 1, 2);
    cbxTipoDeficiencia = new plat::DBLookupCombo(QStringLiteral("cbxTipoDeficiencia"), p);
    // Two sources meet here: the list is read from qryTipoDeficiencia, while the chosen CODIGO
    // goes to TIPO_DEFICIENCIA in the person's row.
    cbxTipoDeficiencia->setListSource(&dsTipoDeficiencia, QStringLiteral("CODIGO"),
                                      QStringLiteral("DESCRICAO"));
    cbxTipoDeficiencia->setDataField(&dsFuncionario, QStringLiteral("TIPO_DEFICIENCIA"));
    // poeCampos counts rows in a local variable, so the next free row is asked of the grid again.
    int linha = grade->rowCount();
    registry::LinhaGrade(grade, linha, QStringLiteral("Tipo Deficiência"), {cbxTipoDeficiencia});
    auto* sangue = new plat::DBComboBox(QStringLiteral("cbxGrupoSanguineo"), p);
    sangue->setItems({"A", "A-", "A+", "AB", "AB-", "AB+", "B", "B-", "B+", "O", "O-", "O+"});
    sangue->setDataField(&dsFuncionario, QStringLiteral("GRUPO_SANGUINEO"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Grupo Sanguíneo"), {sangue});
    grade->addWidget(radioTerceiro("rgSexo", "Sexo", {"Feminino", "Masculino"}, {"F", "M"},
                                   &dsFuncionario, "SEXO", p),
                     linha++, 1, 1, 3);
    grade->addWidget(radioTerceiro("rgSituacao", "Situação", {"Ativo", "Desligado"}, {"A", "D"},
                                   &dsFuncionario, "SITUACAO", p),
                     linha++, 1, 1, 3);
    // linha is now one past the last row used. Giving that empty row the stretch lets it take the
    // spare height, so the fields stay together at the top.
    grade->setRowStretch(linha, 1);
}

// The RG number is display only on this tab, although its issuer, date and U.F. can be edited.
void TF_Entidade2_Terceiro::montaDocumentos() {
    poeCampos(tsDocumentos,
              {{"RG_INSCRICAO", "RG", kCampoMostra},
               {"ORGAO_EMISSOR_RG", "Órgão Emissor", kCampoTexto, 0, true},
               {"DATA_EMISSAO_RG", "Data Emissão RG", kCampoData},
               {"UF_EMISSAO_RG", "U.F. Emissão RG", kCampoCodigo, 2, true},
               {"NUMERO_CARTEIRA_TRABALHO", "Carteira Trabalho", kCampoTexto, 0, true},
               {"DATA_EMISSAO_CARTEIRA", "Data Emissão Carteira", kCampoData},
               {"UF_EMISSAO_CARTEIRA", "U.F. Emissão Carteira", kCampoCodigo, 2, true},
               {"SERIE_CARTEIRA_TRABALHO", "Série", kCampoTexto, 0, true},
               {"TITULO_ELEITOR", "Título Eleitor", kCampoTexto, 0, true},
               {"ZONA_TITULO_ELEITOR", "Zona", kCampoTexto, 0, true},
               {"SECAO_TITULO_ELEITOR", "Seção", kCampoTexto, 0, true},
               {"NUMERO_PIS", "Pis/Pasep", kCampoTexto},
               {"NUMERO_CARTEIRA_RESERVISTA", "Reservista", kCampoTexto, 0, true},
               {"CATEGORIA_RESERVISTA", "Categoria Reservista", kCampoTexto, 0, true},
               {"CNH", "CNH", kCampoTexto, 0, true},
               {"DATA_VALIDADE_CNH", "Validade CNH", kCampoData},
               {"CODIGO_BANCO_FGTS", "Banco FGTS", kCampoCodigo, 0, false, "NOME_BANCO_FGTS"},
               {"CODIGO_AGENCIA_FGTS", "Agência FGTS", kCampoTexto},
               {"DIGITO_AGENCIA_FGTS", "Dígito Agência FGTS", kCampoTexto, 2, true},
               {"CONTA_FGTS", "Conta FGTS", kCampoTexto},
               {"DIGITO_CONTA_FGTS", "Dígito Conta FGTS", kCampoTexto, 2, true},
               {"ID_SEGURADORA", "Seguradora", kCampoCodigo, 0, false, "NOME_SEGURADORA"},
               {"CODIGO_SEGURO", "Código Seguro", kCampoTexto},
               {"DATA_VIGENCIA_SEGURO", "Vigência Seguro", kCampoData}});
    // NUMERO_PIS has no entry in pesquisasTerceiro, so its exit handler is connected here and not
    // by ligaPesquisas.
    dbePIS = edits_.value(QStringLiteral("NUMERO_PIS"));
    dbePIS->onExit = [this](QWidget&) { dbePISExit(); };
    // The static cast relies on poeCampos having just given the tab a QGridLayout.
    auto* grade = static_cast<QGridLayout*>(tsDocumentos->layout());
    grade->setRowStretch(grade->rowCount(), 1);
}

// Schooling, payment and employment fields. The category's edit holds ID_CATEGORIA_TRABALHADOR,
// the key, and not the category code listed in the dialog.
void TF_Entidade2_Terceiro::montaIdentificacao() {
    poeCampos(tsIdentificacao, {{"CODIGO_GRAU_INSTRUCAO", "Grau Instrução", kCampoCodigo, 0, false,
                                 "DESCRICAO_GRAU_INSTRUCAO"},
                                {"ID_TIPO_PAGAMENTO", "Tipo Pagamento", kCampoCodigo, 0, false,
                                 "DESCRICAO_TIPO_PAGAMENTO"},
                                {"CODIGO_BANCO", "Banco", kCampoCodigo, 0, false, "NOME_BANCO"},
                                {"CODIGO_AGENCIA", "Agência", kCampoTexto},
                                {"DIGITO_AGENCIA", "Dígito Agência", kCampoTexto, 2, true},
                                {"CONTA_BANCARIA", "Conta", kCampoTexto},
                                {"DIGITO_CONTA_BANCARIA", "Dígito Conta", kCampoTexto, 2, true},
                                {"CODIGO_VINCULO_EMPREGATICIO", "Vínculo Empregatício",
                                 kCampoCodigo, 0, false, "DESCRICAO_VINCULO_EMPREGATICIO"},
                                {"ID_CATEGORIA_TRABALHADOR", "Categoria Trabalhador", kCampoCodigo,
                                 0, false, "DESCRICAO_CATEGORIA"}});
    auto* grade = static_cast<QGridLayout*>(tsIdentificacao->layout());
    int linha = grade->rowCount();
    // Added by hand after the fields because CampoTerceiro has no kind for a radio group;
    // TIPO_CONTA receives "C", "P" or "S".
    grade->addWidget(radioTerceiro("rgTipoConta", "Tipo Conta",
                                   {"Conta Corrente", "Conta Poupança", "Conta Salário"},
                                   {"C", "P", "S"}, &dsFuncionario, "TIPO_CONTA", tsIdentificacao),
                     linha++, 1, 1, 3);
    grade->setRowStretch(linha, 1);
}

// Must run once the tabs are mounted: it takes each edit and button from the maps, and pesquisa
// later uses the edit without testing it for null.
void TF_Entidade2_Terceiro::ligaPesquisas() {
    for (const PesquisaTerceiro& p : pesquisasTerceiro()) {
        const QString campo = QString::fromLatin1(p.campo);
        // Capturing p by reference binds to the entry in the static list and not to the loop
        // variable, so the handlers stay valid after the loop ends.
        LigaPesquisa(
            edits_.value(campo), botoes_.value(campo), [this, &p] { pesquisa(p); },
            [this, &p] { saidaPesquisa(p); });
    }
}

// A cancelled dialog leaves the row as it was, also an empty screen.
void TF_Entidade2_Terceiro::pesquisa(const PesquisaTerceiro& p) {
    plat::DBEdit* e = edits_.value(QString::fromLatin1(p.campo));
    // The edit may sit on a tab not shown or be disabled, as the company's is for a stored party;
    // focus is then left where it is.
    if (e->isVisible() && e->isEnabled())
        e->setFocus();
    const plat::Value escolhido =
        registry::PesquisaComValores(QString::fromUtf8(p.sql), p.resultado, {}, p.busca);
    if (escolhido.isNull())
        return;
    // A stored third party keeps its company.
    if (e == dbeEmpresa && !dbeEmpresa->isEnabled())
        return;
    // Comes after both early returns, so that neither a cancelled dialog nor a refused company
    // puts the row in edit; it must precede the write to the field.
    poeEmEdicao();
    Campo(qryFuncionario, p.campo).setValue(escolhido);
    // The value was set by code, so the exit step is called directly and the description follows
    // at once: choosing a CODIGO_BANCO also brings NOME_BANCO.
    saidaPesquisa(p);
}

// Brings the description in line with the code now in the row. It runs both on leaving the edit
// and after a choice in the dialog.
void TF_Entidade2_Terceiro::saidaPesquisa(const PesquisaTerceiro& p) {
    // The company has its own exit step. Its entry has no descricao, so past this branch nothing
    // would be done for it.
    if (QLatin1String(p.campo) == QLatin1String("CODIGO_EMPRESA")) {
        dbeEmpresaExit();
        return;
    }
    plat::DataSet& f = qryFuncionario;
    // Merely moving through the fields of a row that is not in edit must not write to it.
    if (!p.descricao || !f.editing())
        return;
    const plat::Field& codigo = Campo(f, p.campo);
    // With exigeCodigo a blank code leaves the old description standing, so emptying CODIGO_FUNCAO
    // does not touch DESCRICAO_FUNCAO here.
    if (p.exigeCodigo && SemTextoPessoa(codigo))
        return;
    // A blank code gets here only when exigeCodigo is false, and stores a null: emptying
    // ID_SEGURADORA clears NOME_SEGURADORA. Any other code is looked up, so CODIGO_BANCO_FGTS
    // takes NOME from TALDA_FIN.BANCO by CODIGO_BANCO, and the result overwrites the earlier
    // description.
    Campo(f, p.descricao)
        .setValue(SemTextoPessoa(codigo)
                      ? plat::Value()
                      : frame::LookupValue(
                            QString::fromLatin1(p.tabela), QString::fromLatin1(p.colunaDescricao),
                            QString::fromLatin1(p.colunaCodigo), {}, codigo.value()));
}

}  // namespace roles
