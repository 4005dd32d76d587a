// The title's identity: the header's and the favoured tab's look-ups, the
// exit rules that check each code and fill the names the list shows, the
// collection-place rule and the origin radio.
#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "payables/NumeroParcela.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// Key lists of TALDA.CLAUSULA_IN through which the look-ups' texts reach the
// title's codes without pasting them.
constexpr int kListaFornecedor = 741;
// The look-up texts below carry these keys as literals: 741 in kContratos and kFavorecidos, 742 in
// kMatriculas. A constant and its literals must change together.
constexpr int kListaEmpresa = 742;

// Leaves exactly one number under the key. The look-ups read it back with MAX(L.NUMERO), so a
// value left from an earlier search could win if the list were not cleared first. A null code is
// stored as 0, which keeps the comparison in the query from turning into a comparison with NULL.
void listaCodigo(int chave, const plat::Value& valor) {
    frame::ClearInList(chave);
    frame::AddToInList(chave, valor.isNull() ? plat::Value(0LL) : valor);
}

// Offers only the companies in EMPRESAS_PERMITIDAS, the same source VerificaEmpresaPermitida
// checks when a code is typed by hand. The code is column 1 and the name column 2, which the
// entries in criaLookups rely on.
const QString kEmpresas = QStringLiteral(
    "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" "
    "FROM TALDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN "
    "(SELECT P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P)");

// Restricted to the kinds granted to the session user, the same condition EspecieExit applies to a
// typed code. Here the description comes first, so the code is column 2.
const QString kEspecies = QStringLiteral(
    "SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" "
    "FROM TALDA_FIN.ESPECIE_TITULO E WHERE EXISTS (SELECT 1 FROM "
    "TALDA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO "
    "AND U.USUARIO = UPPER(TRIM(SESSION_USER))) AND UPPER(E.DESCRICAO) LIKE "
    "UPPER(:WORDSEARCH) ORDER BY E.DESCRICAO");

const QString kFornecedores = QStringLiteral(
    "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\", "
    "F.NOME_FANTASIA \"Nome Fantasia\" FROM TALDA_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A' "
    "AND EXISTS (SELECT 1 FROM TALDA_VEN.V_ENTIDADE V WHERE V.ID_ENTIDADE = F.ID_ENTIDADE)");

const QString kIndices = QStringLiteral(
    "SELECT /*PRG #4044*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM "
    "TALDA_FIN.INDICE WHERE UPPER(DESCRICAO) LIKE UPPER(:WORDSEARCH)");

const QString kBancos = QStringLiteral(
    "SELECT /*PRG #4044*/ NOME \"Banco\", CODIGO_BANCO \"Código\" FROM TALDA_FIN.BANCO "
    "WHERE NOME LIKE :WORDSEARCH");

// A contract without a supplier suits any title: the NVL puts the listed supplier in its place and
// the comparison holds. With 35 under key 741, contracts of supplier 35 and contracts with none
// are listed. The supplier shown for the latter comes from the contract type.
const QString kContratos = QStringLiteral(
    "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", "
    "F.RAZAO_SOCIAL \"Fornecedor\", C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", "
    "C.VALOR \"Valor\" FROM TALDA_FIN.CONTRATO C "
    "JOIN TALDA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
    "JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, "
    "T.CODIGO_FORNECEDOR_TIT) WHERE T.TIPO IN ('FO', 'DP', 'CG') AND NVL(C.CODIGO_FORNECEDOR, "
    "(SELECT MAX(L.NUMERO) FROM TALDA.CLAUSULA_IN L WHERE L.CHAVE = 741)) = "
    "(SELECT MAX(L.NUMERO) FROM TALDA.CLAUSULA_IN L WHERE L.CHAVE = 741) ORDER BY C.ID_CONTRATO");

// Enrolments reach their company only through grade and course, hence the chain of joins. The
// company is the one criaLookups puts under key 742 just before the search opens.
const QString kMatriculas = QStringLiteral(
    "SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_PESSOA_MATRICULADA "
    "\"Código\", P.NOME \"Aluno\", M.SITUACAO \"Situação\" FROM TALDA_ACAD.MATRICULA M "
    "JOIN TALDA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA "
    "JOIN TALDA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE "
    "JOIN TALDA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO WHERE C.CODIGO_EMPRESA = "
    "(SELECT MAX(L.NUMERO) FROM TALDA.CLAUSULA_IN L WHERE L.CHAVE = 742) ORDER BY P.NOME, M.ANO");

// F2 is the title's supplier, whose entity holds the account row, and F is the payee named on that
// account. Swapping the two would list the wrong side. FavorecidoExit uses the same pair of joins.
const QString kFavorecidos = QStringLiteral(
    "SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
    "CCE.CONTA_CORRENTE || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.CODIGO_AGENCIA || '-' || "
    "CCE.DIGITO_AGENCIA "
    "\"Agência\", F.CGC \"CNPJ\" FROM TALDA_FIN.CONTA_CORRENTE_ENTIDADE CCE "
    "JOIN TALDA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE "
    "JOIN TALDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO "
    "WHERE F2.CODIGO_FORNECEDOR = "
    "(SELECT MAX(L.NUMERO) FROM TALDA.CLAUSULA_IN L WHERE L.CHAVE = 741)");

// Paints the background white for a field that can be edited, or in the palette's button colour
// for one that cannot. It changes only the colour, so callers must set the enabled state
// separately.
void corDeEdicao(QWidget* w, bool janela) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, janela ? QColor(Qt::white) : p.color(QPalette::Button));
    w->setPalette(p);
}

}  // namespace

// ------------------------------------------------------------------ building

void TF_Titulo_Pagar_Detalhe::criaPesquisas() {
    // Needs Panel1, TabSheet1, tbFavorecido and the edits wired below to exist already, and both
    // Panel1 and TabSheet1 to have a QGridLayout, since the casts are not checked.
    auto* cabecalho = findChild<plat::Panel*>(QStringLiteral("Panel1"));
    auto* grade = static_cast<QGridLayout*>(cabecalho->layout());
    plat::DataSource* ds = lista_->DS_TituloPagar.get();
    auto botao = [](const char* nome, QWidget* pai) {
        return new plat::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), pai);
    };
    B_Local = botao("B_Local", cabecalho);
    B_Especie = botao("B_Especie", cabecalho);
    b_Fornecedor = botao("b_Fornecedor", cabecalho);
    grade->addWidget(B_Local, 0, 7);
    grade->addWidget(B_Especie, 1, 7);
    grade->addWidget(b_Fornecedor, 2, 7);
    // Taken after the three buttons are placed, so the new row falls below everything already in
    // the header grid.
    const int linha = grade->rowCount();
    Label40 = new plat::Label(QStringLiteral("Label40"), QStringLiteral("Contrato"), cabecalho);
    DBEdit18 = new plat::DBEdit(QStringLiteral("DBEdit18"), cabecalho);
    DBEdit18->setDataField(ds, QStringLiteral("ID_CONTRATO"));
    B_Contrato = botao("B_Contrato", cabecalho);
    lblDocumento =
        new plat::Label(QStringLiteral("lblDocumento"), QStringLiteral("Documento"), cabecalho);
    dbdtDocumento = new plat::DBEdit(QStringLiteral("dbdtDocumento"), cabecalho);
    dbdtDocumento->setDataField(ds, QStringLiteral("DOCUMENTO"));
    b_Matricula = botao("b_Matricula", cabecalho);
    Label32 = new plat::Label(QStringLiteral("Label32"), QStringLiteral("Emissão"), cabecalho);
    int coluna = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato, lblDocumento,
                                                      dbdtDocumento, b_Matricula, Label32})
        grade->addWidget(w, linha, coluna++);
    // Contract and enrolment controls start hidden; RG_OrigemChange shows the set that fits the
    // origin. Label32 is not in this list because it follows a different rule there.
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato, lblDocumento,
                                                      dbdtDocumento, b_Matricula})
        w->setVisible(false);

    // Bank and currency look-ups on "Documento".
    auto* documento = static_cast<QGridLayout*>(TabSheet1->layout());
    const int l = documento->rowCount();
    b_indice = botao("b_indice", TabSheet1);
    documento->addWidget(b_indice, l, 0);
    documento->addWidget(new plat::Label(QStringLiteral("Label_DBEdit10"),
                                         QStringLiteral("Banco Portador"), TabSheet1),
                         l, 1);
    DBEdit10 = new plat::DBEdit(QStringLiteral("DBEdit10"), TabSheet1);
    DBEdit10->setDataField(ds, QStringLiteral("CODIGO_BANCO"));
    documento->addWidget(DBEdit10, l, 2);
    b_Banco = botao("b_Banco", TabSheet1);
    documento->addWidget(b_Banco, l, 3);
    documento->addWidget(new plat::Label(QStringLiteral("Label_DBEdit11"),
                                         QStringLiteral("Nº Título Banco"), TabSheet1),
                         l, 4);
    DBEdit11 = new plat::DBEdit(QStringLiteral("DBEdit11"), TabSheet1);
    DBEdit11->setDataField(ds, QStringLiteral("NUMERO_TITULO_BANCO"));
    documento->addWidget(DBEdit11, l, 5);
    // Must come before the handlers are wired and before criaLookups, as both use the
    // edtFavorecido created here.
    criaFavorecido();

    // Picks the mask by person type: "J" gives the CNPJ mask, "F" the CPF mask, and any other
    // value NULL. MascaraFavorecido supplies the type and reads the result.
    Q_Aux = std::make_unique<plat::Query>();
    Q_Aux->setName(QStringLiteral("Q_Aux"));
    Q_Aux->sql().setText(QStringLiteral(
        "SELECT DECODE(CAST(:TIPO_ENTIDADE AS VARCHAR), 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) "
        "MASCARA FROM TALDA.CONFIG_TALDA C"));

    DBEdit20->onExit = [this](QWidget&) { EmpresaExit(); };
    DBEdit13->onExit = [this](QWidget&) { LocalExit(); };
    DBEdit15->onExit = [this](QWidget&) { EspecieExit(); };
    DBEdit1->onExit = [this](QWidget&) { NumeroExit(); };
    DBEdit2->onExit = [this](QWidget&) { FornecedorExit(); };
    DBEdit10->onExit = [this](QWidget&) { BancoExit(); };
    DBEdit18->onExit = [this](QWidget&) { ContratoExit(); };
    edtFavorecido->onExit = [this](QWidget&) { FavorecidoExit(); };
    DBDateEdit2->onExit = [this](QWidget&) { VencimentoOriginalExit(); };
    DBDateEdit3->onExit = [this](QWidget&) { VencimentoExit(); };
    // Entering the group records the current choice, and RG_OrigemClick goes back to it when the
    // user refuses to drop the linked invoices.
    RG_Origem->onEnter = [this](QWidget&) { RG_OrigemEnter(); };
    RG_Origem->onChange = [this](QWidget&) { RG_OrigemChange(); };
    RG_Origem->onClick = [this](QWidget&) { RG_OrigemClick(); };
    RG_Origem->onExit = [this](QWidget&) { RG_OrigemExit(); };
    // Comes last among the header controls because its table copies the edit and button pointers;
    // one not yet created would be copied uninitialised or null.
    criaLookups();
    criaRateio();
}

void TF_Titulo_Pagar_Detalhe::criaFavorecido() {
    plat::DataSource* ds = lista_->DS_TituloPagar.get();
    // Installs the tab's layout, so tbFavorecido must not have one yet and this may run only once.
    auto* g = new QGridLayout(tbFavorecido);
    g->addWidget(new plat::Label(QStringLiteral("Label_Favorecido"), QStringLiteral("Favorecido"),
                                 tbFavorecido),
                 0, 0);
    edtFavorecido = new plat::DBEdit(QStringLiteral("edtFavorecido"), tbFavorecido);
    edtFavorecido->setDataField(ds, QStringLiteral("CODIGO_FAVORECIDO"));
    g->addWidget(edtFavorecido, 0, 1);
    btnFavorecido =
        new plat::SpeedButton(QStringLiteral("btnFavorecido"), QStringLiteral("..."), tbFavorecido);
    g->addWidget(btnFavorecido, 0, 2);
    int linha = 1;
    // These four rows only display what FavorecidoExit writes into the fields. They take grid rows
    // 1 to 4, which leaves the CNPJ line at 5 and the stretch at 6.
    for (const auto& [texto, campoNome] :
         {std::pair{"Razão Social", "RAZAO_FAVORECIDO"}, std::pair{"Banco", "BANCO_FAV"},
          std::pair{"Agência", "CODIGO_AGENCIA_FAV"}, std::pair{"Conta", "CONTA_CORRENTE_FAV"}}) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), tbFavorecido), linha, 0);
        auto* t =
            new plat::DBText(QStringLiteral("DBText_") + QLatin1String(campoNome), tbFavorecido);
        t->setDataField(ds, QString::fromLatin1(campoNome));
        g->addWidget(t, linha++, 1);
    }
    lblCNPJ = new plat::Label(QStringLiteral("lblCNPJ"), QStringLiteral("CNPJ"), tbFavorecido);
    g->addWidget(lblCNPJ, linha, 0);
    edtCGCFavorecido = new plat::DBEdit(QStringLiteral("edtCGCFavorecido"), tbFavorecido);
    edtCGCFavorecido->setDataField(ds, QStringLiteral("CGC_FAVORECIDO"));
    // The number comes from the payee's record through FavorecidoExit and is not typed here.
    edtCGCFavorecido->setReadOnly(true);
    g->addWidget(edtCGCFavorecido, linha, 1);
    g->setRowStretch(linha + 1, 1);
}

// Every look-up of the header: its button and F3 in its field.
void TF_Titulo_Pagar_Detalhe::criaLookups() {
    using frame::PesquisaDialogo;
    // One look-up. "resultado" and "campoPadrao" are column positions in the query counted from 1:
    // kEspecies selects description, then code, so its entry has 2 and 1. "antes" runs before the
    // search opens and may stop it by throwing; "saida" is the exit rule handed to the search.
    // Either may be empty.
    struct Item {
        plat::DBEdit* edit;
        plat::SpeedButton* botao;
        QString sql;
        int resultado, campoPadrao, operador;
        PesquisaDialogo dialogo;
        const char* campo;
        std::function<void()> saida;
        std::function<void()> antes;
    };
    const int iniciado = 1;
    const int contendo = 3;
    // The entries are filled by position, so a new member in Item or a reordered SELECT means
    // going through all of them. Queries containing :WORDSEARCH go with Global, the others with
    // Global5.
    const std::vector<Item> itens = {
        {DBEdit20,
         b_empresa,
         kEmpresas,
         1,
         2,
         iniciado,
         PesquisaDialogo::Global5,
         "CODIGO_EMPRESA",
         [this] { EmpresaExit(); },
         {}},
        {DBEdit13,
         B_Local,
         kEmpresas,
         1,
         2,
         iniciado,
         PesquisaDialogo::Global5,
         "CODIGO_EMPRESA_LOCAL",
         [this] { LocalExit(); },
         {}},
        {DBEdit15,
         B_Especie,
         kEspecies,
         2,
         1,
         iniciado,
         PesquisaDialogo::Global,
         "CODIGO_ESPECIE",
         [this] { EspecieExit(); },
         {}},
        {DBEdit2,
         b_Fornecedor,
         kFornecedores,
         2,
         1,
         iniciado,
         PesquisaDialogo::Global5,
         "CODIGO_FORNECEDOR",
         [this] { FornecedorExit(); },
         {}},
        {DBEdit4,
         b_indice,
         kIndices,
         2,
         1,
         iniciado,
         PesquisaDialogo::Global,
         "CODIGO_INDICE",
         [this] { IndiceExit(); },
         {}},
        {DBEdit10,
         b_Banco,
         kBancos,
         2,
         1,
         iniciado,
         PesquisaDialogo::Global,
         "CODIGO_BANCO",
         [this] { BancoExit(); },
         {}},
        {DBEdit18,
         B_Contrato,
         kContratos,
         2,
         1,
         iniciado,
         PesquisaDialogo::Global5,
         "ID_CONTRATO",
         {},
         [this] { listaCodigo(kListaFornecedor, campo("CODIGO_FORNECEDOR").value()); }},
        {dbdtDocumento,
         b_Matricula,
         kMatriculas,
         1,
         1,
         iniciado,
         PesquisaDialogo::Global5,
         "DOCUMENTO",
         {},
         [this] { listaCodigo(kListaEmpresa, campo("CODIGO_EMPRESA").value()); }},
        {edtFavorecido, btnFavorecido, kFavorecidos, 1, 2, contendo, PesquisaDialogo::Global5,
         "CODIGO_FAVORECIDO", [this] { FavorecidoExit(); },
         [this] {
             // Payees are listed per supplier, so without one there is nothing to search. The
             // exception leaves "abre" before the dialog is prepared.
             if (campo("CODIGO_FORNECEDOR").isNull() ||
                 campo("CODIGO_FORNECEDOR").asString().trimmed().isEmpty()) {
                 plat::messageDlg(QStringLiteral("Informe o Fornecedor!"), plat::MsgType::Error,
                                  plat::Btn::Ok);
                 throw plat::SilentAbort();
             }
             listaCodigo(kListaFornecedor, campo("CODIGO_FORNECEDOR").value());
         }},
    };
    for (const Item& i : itens) {
        // The entry is captured by copy on purpose: "itens" is local and is gone by the time a
        // button is clicked, so a reference would dangle.
        auto abre = [this, i] {
            // Runs first because it fills the key list the query reads when the search opens.
            if (i.antes)
                i.antes();
            frame::PesquisaCampo c;
            c.edit = i.edit;
            c.sql = i.sql;
            c.resultado = i.resultado;
            c.campoPadrao = i.campoPadrao;
            c.operadorPadrao = i.operador;
            c.dialogo = i.dialogo;
            c.campo = QString::fromLatin1(i.campo);
            c.saida = i.saida;
            // This field takes the value itself, and the title enters edit mode only once
            // something has been chosen. A null result means no choice and leaves the title as it
            // was.
            if (c.campo == QLatin1String("DOCUMENTO")) {
                // The enrolment id is kept as text.
                const plat::Value v = frame::PesquisaValor(c);
                if (v.isNull())
                    return;
                if (!editando())
                    titulo().edit();
                campo("DOCUMENTO").setAsString(v.toString());
                return;
            }
            frame::Pesquisa(titulo(), c);
        };
        i.botao->onClick = [abre](QWidget&) { abre(); };
        plat::SpeedButton* botao = i.botao;
        // For these two fields F3 obeys the button: while it is disabled the key does nothing. In
        // the other fields F3 works whatever the state of the button.
        const bool soComBotao = i.edit == dbdtDocumento || i.edit == edtFavorecido;
        // The button is captured as a pointer and tested at each key press, because its enabled
        // state can change after this wiring.
        i.edit->onKeyDown = [abre, botao, soComBotao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || (soComBotao && !botao->isEnabled()))
                return;
            // Zeroing the key marks F3 as handled before the dialog opens.
            key = 0;
            abre();
        };
    }
}

// ------------------------------------------------------------------ exit rules

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const plat::Value& empresa,
                                                       QWidget* controle) {
    // Returns quietly when the company is permitted and throws otherwise, so callers can put the
    // check ahead of their writes and need no result to test.
    auto q = frame::AbreConsulta(QStringLiteral("select * from talda.empresas_permitidas where "
                                                "codigo_empresa = :codigo_empresa"),
                                 {{"codigo_empresa", empresa}});
    if (!q->isEmpty())
        return;
    // The control is optional, and focus is moved only to one that can take it. This has to
    // precede the throw.
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus();
    throw plat::Error(QStringLiteral("Empresa não permitida!"));
}

// Does nothing outside edit mode or with a blank code, so merely passing through the field changes
// nothing and a blank company is not refused here.
void TF_Titulo_Pagar_Detalhe::EmpresaExit() {
    plat::Field& f = campo("CODIGO_EMPRESA");
    if (!editando() || f.isNull() || f.asString().trimmed().isEmpty())
        return;
    // Checked first: a refused company throws, and neither the collection place nor the name is
    // then touched.
    VerificaEmpresaPermitida(f.value(), DBEdit20);
    // Reads CODIGO_EMPRESA from the title, so the new code must already be in the field.
    AplicaLocalCobranca();
    campo("RAZAO_SOCIAL_EMPRESA")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), f.value()));
}

void TF_Titulo_Pagar_Detalhe::LocalExit() {
    plat::Field& f = campo("CODIGO_EMPRESA_LOCAL");
    if (!editando() || f.isNull() || f.asString().trimmed().isEmpty())
        return;
    // The collection place is also a company and passes the same permission check, with focus
    // going back to its own edit on refusal.
    VerificaEmpresaPermitida(f.value(), DBEdit13);
    campo("RAZAO_SOCIAL_LOCAL")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), f.value()));
}

// Stricter than the company and bank rules: a blank code is refused as well, so while editing the
// field cannot be left without a kind the user is allowed to use.
void TF_Titulo_Pagar_Detalhe::EspecieExit() {
    if (!editando())
        return;
    const QString codigo = campo("CODIGO_ESPECIE").asString().trimmed();
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4044*/ E.DESCRICAO FROM TALDA_FIN.ESPECIE_TITULO E "
                       "WHERE E.CODIGO_ESPECIE = :CODIGO AND EXISTS (SELECT 1 FROM "
                       "TALDA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = "
                       "E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(SESSION_USER)))"),
        {{"CODIGO", plat::Value(codigo)}});
    if (codigo.isEmpty() || q->isEmpty()) {
        plat::messageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por "
                                        "favor, verifique!"),
                         plat::MsgType::Information, plat::Btn::Ok);
        // The edit, the code and the description are cleared together so that no part of the
        // refused kind stays on screen or in the row.
        DBEdit15->clear();
        campo("CODIGO_ESPECIE").clear();
        campo("DESCRICAO_ESPECIE_TITULO").clear();
        throw plat::SilentAbort();
    }
    campo("DESCRICAO_ESPECIE_TITULO").setValue(q->field(0).value());
}

void TF_Titulo_Pagar_Detalhe::NumeroExit() {
    if (!editando())
        return;
    const QString typed = campo("NUMERO_TITULO").asString();
    const QString normal = NormalizaNumeroTitulo(typed);
    // Writes only when normalising changed something, so a number already in normal form does not
    // touch the row.
    if (normal != typed)
        campo("NUMERO_TITULO").setAsString(normal);
}

void TF_Titulo_Pagar_Detalhe::FornecedorExit() {
    plat::Field& f = campo("CODIGO_FORNECEDOR");
    if (!editando() || f.isNull() || f.asString().trimmed().isEmpty())
        return;
    // The SITUACAO in the WHERE is the table's own column and limits the search to active
    // suppliers. The one in the result is the value of SITUACAO_FORNECEDOR, tested below for a
    // block.
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4044*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, "
                       "TALDA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO, TIPO_PESSOA, "
                       "ID_ENTIDADE FROM TALDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO "
                       "AND SITUACAO = 'A'"),
        {{"CODIGO", f.value()}});
    // An unknown or inactive code only loses its name here; no exception is raised and the focus
    // may move on.
    if (q->isEmpty()) {
        campo("RAZAO_SOCIAL_FORNECEDOR").clear();
        return;
    }
    campo("RAZAO_SOCIAL_FORNECEDOR")
        .setValue(q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).value());
    campo("CGC_FORNECEDOR").setValue(q->fieldByName(QStringLiteral("CGC")).value());
    campo("TIPO_PESSOA_FORNECEDOR").setValue(q->fieldByName(QStringLiteral("TIPO_PESSOA")).value());
    const plat::Value entidade = q->fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    // A supplier without an entity skips this test; 0 means the entity is inactive.
    if (!entidade.isNull() && frame::EntidadeAtiva(entidade.toInt()) == 0)
        throw plat::Error(
            QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no "
                           "Sistema. Verificar o Cadastro de Entidades! "));
    // "B" is a blocked supplier. The user is told, focus returns to the code when the edit can
    // take it, and SilentAbort ends the exit without a second message.
    if (q->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("B")) {
        plat::messageBox(
            QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
            QStringLiteral("Fornecedor bloqueado"), plat::MsgType::Warning, plat::Btn::Ok);
        if (DBEdit2->isVisible() && DBEdit2->isEnabled())
            DBEdit2->setFocus();
        throw plat::SilentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe::BancoExit() {
    plat::Field& f = campo("CODIGO_BANCO");
    if (!editando() || f.isNull() || f.asString().trimmed().isEmpty())
        return;
    campo("NOME_BANCO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), QString(), f.value()));
}

void TF_Titulo_Pagar_Detalhe::ContratoExit() {
    plat::Field& f = campo("ID_CONTRATO");
    if (!editando() || f.isNull() || f.asString().trimmed().isEmpty() || f.asInteger() == 0)
        return;
    // The contract is checked only for origin "T", the one for which RG_OrigemChange shows the
    // field. The index test keeps "no choice" out of the look-up in "values".
    if (RG_Origem->itemIndex() < 0 ||
        RG_Origem->values.value(RG_Origem->itemIndex()) != QLatin1String("T"))
        return;
    // Uses the supplier rule of kContratos: for supplier 35 a contract of 35 passes, one without a
    // supplier passes because NVL yields 35, and one of 40 fails. If the title has no supplier the
    // comparison is with NULL, so no contract passes.
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4044*/ C.ID_CONTRATO FROM TALDA_FIN.CONTRATO C "
                       "JOIN TALDA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
                       "WHERE C.ID_CONTRATO = :P_ID_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG') "
                       "AND NVL(C.CODIGO_FORNECEDOR, CAST(:P_FORNECEDOR AS NUMERIC)) = "
                       "CAST(:P_FORNECEDOR AS NUMERIC)"),
        {{"P_ID_CONTRATO", f.value()}, {"P_FORNECEDOR", campo("CODIGO_FORNECEDOR").value()}});
    if (!q->isEmpty())
        return;
    plat::messageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"),
                     plat::MsgType::Warning, plat::Btn::Ok);
    if (DBEdit18->isVisible() && DBEdit18->isEnabled())
        DBEdit18->setFocus();
    throw plat::SilentAbort();
}

// Unlike EmpresaExit, this does not need the title to be in edit mode; it starts the edit itself
// once the query has run. A null or zero payee ends it at once with nothing cleared.
void TF_Titulo_Pagar_Detalhe::FavorecidoExit() {
    plat::Field& f = campo("CODIGO_FAVORECIDO");
    if (f.isNull() || f.asInteger() == 0)
        return;
    // The payee is valid only if the title's supplier has an account row naming it, so the same
    // payee may pass for one supplier and fail for another. LIMIT 1 takes a single account when
    // there are several.
    auto q = frame::AbreConsulta(
        QStringLiteral(
            "SELECT /*PRG #4044*/ CAST(F.ID_ENTIDADE AS VARCHAR) ID_ENTIDADE, F.RAZAO_SOCIAL, "
            "F.CGC, F.TIPO_PESSOA, CAST(CCE.CODIGO_BANCO AS VARCHAR) CODIGO_BANCO, "
            "CCE.CODIGO_AGENCIA AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA_CORRENTE CONTA, "
            "CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO FROM "
            "TALDA_FIN.CONTA_CORRENTE_ENTIDADE CCE, "
            "TALDA_MAT.FORNECEDOR F, TALDA_MAT.FORNECEDOR F2, TALDA_FIN.BANCO B "
            "WHERE F.CODIGO_FORNECEDOR = :FAVORECIDO AND CCE.CODIGO_BANCO = B.CODIGO_BANCO "
            "AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE "
            "AND F2.CODIGO_FORNECEDOR = :FORNECEDOR LIMIT 1"),
        {{"FAVORECIDO", f.value()}, {"FORNECEDOR", campo("CODIGO_FORNECEDOR").value()}});
    if (!titulo().editing())
        titulo().edit();
    if (q->isEmpty()) {
        // The displayed payee data is emptied before the warning, so the tab does not show the
        // previous payee's account beside the refused code.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV",
                              "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            campo(c).clear();
        plat::messageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    auto v = [&](const char* c) { return q->fieldByName(QString::fromLatin1(c)).asString(); };
    campo("RAZAO_FAVORECIDO").setAsString(v("RAZAO_SOCIAL"));
    campo("CGC_FAVORECIDO").setAsString(v("CGC"));
    // The display fields join two parts with a hyphen: agency 1234 with digit 5 shows as "1234-5".
    // The same parts also go unjoined into the CCE fields below, so nothing has to split the text
    // again.
    campo("BANCO_FAV").setAsString(v("CODIGO_BANCO") + QLatin1Char('-') + v("NOME_BANCO"));
    campo("CODIGO_AGENCIA_FAV").setAsString(v("AGENCIA") + QLatin1Char('-') + v("DIGITO_AGENCIA"));
    campo("CONTA_CORRENTE_FAV").setAsString(v("CONTA") + QLatin1Char('-') + v("DIGITO_CONTA"));
    campo("CODIGO_BANCO_FAVORECIDO_CCE").setAsString(v("CODIGO_BANCO"));
    campo("TIPO_PESSOA_FAVORECIDO_CCE").setAsString(v("TIPO_PESSOA_FAVORECIDO"));
    campo("CONTA_FAVORECIDO_CCE").setAsString(v("CONTA"));
    campo("DIGITO_CONTA_FAVORECIDO_CCE").setAsString(v("DIGITO_CONTA"));
    campo("AGENCIA_FAVORECIDO_CCE").setAsString(v("AGENCIA"));
    campo("DIGITO_AGENCIA_CCE").setAsString(v("DIGITO_AGENCIA"));
    // Must follow the writes above, since it reads TIPO_PESSOA_FAVORECIDO_CCE to choose the
    // caption and mask.
    MascaraFavorecido();
}

void TF_Titulo_Pagar_Detalhe::MascaraFavorecido() {
    // findField lets this run on a dataset without the field. A missing field counts as an empty
    // type, which gives the CPF caption and no mask.
    plat::Field* tipo = titulo().findField(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE"));
    const QString t = tipo ? tipo->asString() : QString();
    lblCNPJ->setCaption(t == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // Closed first so that the new type takes effect when the query reopens.
    Q_Aux->close();
    Q_Aux->paramByName(QStringLiteral("TIPO_ENTIDADE")).setAsString(t);
    Q_Aux->open();
    // The stored mask is "picture;keep literals;blank": the picture is the edit's.
    const QString mascara = Q_Aux->isEmpty() ? QString() : Q_Aux->field(0).asString();
    // In a Qt mask "9" demands a digit and "0" merely permits one, so the swap lets the field hold
    // an incomplete number. A stored "999.999.999-99;0;_" becomes "000.000.000-00".
    edtCGCFavorecido->setInputMask(
        mascara.section(QLatin1Char(';'), 0, 0).replace(QLatin1Char('9'), QLatin1Char('0')));
}

void TF_Titulo_Pagar_Detalhe::VencimentoOriginalExit() {
    // Only proposes a due date: one already present is never overwritten, and nothing is proposed
    // while the due date is locked.
    if (!DBDateEdit3->isEnabled() || !campo("DATA_VENCIMENTO").isNull())
        return;
    const QDate original = DBDateEdit2->date();
    if (!original.isValid())
        return;
    if (!editando())
        titulo().edit();
    campo("DATA_VENCIMENTO").setAsDateTime(original.startOfDay());
}

void TF_Titulo_Pagar_Detalhe::VencimentoExit() {
    // Both places are tested because a date just typed may be in the edit and not yet in the
    // field. Only when both are empty is the exit refused.
    if (campo("DATA_VENCIMENTO").isNull() && !DBDateEdit3->date().isValid()) {
        plat::messageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "),
                         plat::MsgType::Information, plat::Btn::Ok);
        if (DBDateEdit3->isVisible() && DBDateEdit3->isEnabled())
            DBDateEdit3->setFocus();
        throw plat::SilentAbort();
    }
    // The discount date rule runs once a due date is known to exist.
    DataDescontoExit();
}

// ------------------------------------------------------------------ collection place

void TF_Titulo_Pagar_Detalhe::AplicaLocalCobranca() {
    // The rule concerns origin "M" alone. For other origins it returns before changing the
    // collection place or its controls.
    if (campo("ORIGEM").asString() != QLatin1String("M"))
        return;
    // The place is set per company and per user, so two users may get different places for the
    // same company.
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL "
                       "FROM TALDA_FIN.PARAMETRO_LOCAL_COBRANCA P JOIN TALDA_FIS.EMPRESA E "
                       "ON P.CODIGO_EMPRESA_LOCAL = E.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = "
                       "CAST(:EMPRESA AS NUMERIC) AND UPPER(P.USUARIO) = UPPER(SESSION_USER)"),
        {{"EMPRESA", plat::Value(campo("CODIGO_EMPRESA").asInteger())}});
    // Without a configured place the user chooses freely, so the edit and its button are opened
    // again in case an earlier company had locked them.
    if (q->isEmpty()) {
        DBEdit13->setEnabled(true);
        corDeEdicao(DBEdit13, true);
        B_Local->setEnabled(true);
        return;
    }
    const bool novo = titulo().state() == plat::DataSet::State::Insert;
    // A new title always takes the configured place. An existing one takes it only when it has
    // none: with 7 stored and 3 configured, it keeps 7.
    if (novo || campo("CODIGO_EMPRESA_LOCAL").asInteger() == 0) {
        if (!editando())
            titulo().edit();
        campo("CODIGO_EMPRESA_LOCAL").setValue(q->field(0).value());
        campo("RAZAO_SOCIAL_LOCAL").setValue(q->field(1).value());
    }
    // Locked whether or not the value was just filled in, so an existing title's different place
    // is kept but cannot be changed here.
    DBEdit13->setEnabled(false);
    corDeEdicao(DBEdit13, false);
    B_Local->setEnabled(false);
}

// ------------------------------------------------------------------ origin radio

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() {
    // Taken once on entering the group, so after several clicks it still holds the choice the user
    // came in with.
    oldOrigem = RG_Origem->itemIndex();
}

// Sets visibility only and writes no field. It works from the letter in "values", not the index;
// with nothing selected the letter is empty and all the optional controls are hidden.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange() {
    const QString v = RG_Origem->values.value(RG_Origem->itemIndex());
    const bool nota = v == QLatin1String("M") || v == QLatin1String("T") || v == QLatin1String("A");
    Label32->setVisible(nota);
    TabSheet6->setTabVisible(nota);
    plat::Field* cambio = titulo().findField(QStringLiteral("CONTRATO_CAMBIO"));
    // Origin "T" shows the contract controls unless the title has a CONTRATO_CAMBIO. A dataset
    // without that field is treated as having none.
    const bool contrato =
        v == QLatin1String("T") && (!cambio || cambio->isNull() || cambio->asInteger() == 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato})
        w->setVisible(contrato);
    const bool academico = v == QLatin1String("C");
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(academico);
}

// Refreshes the controls for the new origin first, then deals with invoices still linked to the
// title. Indexes 0 to 2 are the origins that keep their invoices; only a higher one goes on to the
// question and the removal.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    const int i = RG_Origem->itemIndex();
    RG_OrigemChange();
    const bool nota = i >= 0 && i <= 2;
    TabSheet6->setTabVisible(nota);
    DBEdit20->setEnabled(!nota);
    // ORIGEM is brought into line here because AplicaLocalCobranca, called below, reads the field
    // and not the radio, and would return at once on the old letter.
    if (i == 0 && editando() && campo("ORIGEM").asString() != QLatin1String("M"))
        campo("ORIGEM").setAsString(QStringLiteral("M"));
    if (titulo().state() == plat::DataSet::State::Edit)
        RegraReplicacao();
    // The colours are taken from the enabled state, so they come after the steps that set it.
    corDeEdicao(DBEdit2, DBEdit2->isEnabled());
    corDeEdicao(DBEdit20, DBEdit20->isEnabled());
    AplicaLocalCobranca();
    // Also covers -1, no selection.
    if (i <= 2)
        return;
    // Reopened for the current title so the question rests on the links in the database now, not
    // on an earlier read.
    Q_NotaEntrada->close();
    Q_NotaEntrada->paramByName(QStringLiteral("CHAVE"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    Q_NotaEntrada->open();
    if (Q_NotaEntrada->isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\n"
                                        "Confirma a exclusão?"),
                         plat::MsgType::Warning, plat::Btn::YesNo) != plat::mrYes) {
        // On refusal both the radio and the field return to the earlier origin; restoring just one
        // would leave the screen and the row in disagreement.
        RG_Origem->setItemIndex(oldOrigem);
        if (editando())
            campo("ORIGEM").setAsString(RG_Origem->values.value(oldOrigem));
        RG_Origem->update();
        if (RG_Origem->isVisible())
            RG_Origem->setFocus();
        return;
    }
    const plat::Value chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // These statements run at once through their own queries and do not wait for the title to be
    // posted. The title loses its direct link first, then the due-date rows that tie it to
    // invoices go.
    for (const char* texto :
         {"UPDATE TALDA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
          "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
          "DELETE FROM TALDA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"}) {
        plat::Query q;
        q.sql().setText(QString::fromLatin1(texto));
        q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        q.execSql();
    }
    // The row in memory still holds the old invoice. Clearing it keeps a later save from writing
    // the removed link back.
    if (editando())
        campo("SEQUENCIAL_NOTA_ENTRADA").clear();
    // The CHAVE parameter is still set, so closing and opening is enough to show that the links
    // are gone.
    Q_NotaEntrada->close();
    Q_NotaEntrada->open();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit() {
    const QString v = RG_Origem->values.value(RG_Origem->itemIndex());
    plat::Field* cambio = titulo().findField(QStringLiteral("CONTRATO_CAMBIO"));
    // After choosing "T" the user is taken straight to the contract, under the same
    // CONTRATO_CAMBIO condition that makes the field visible. The visibility and enabled tests
    // avoid sending focus to a control that cannot take it.
    if (v == QLatin1String("T") && (!cambio || cambio->isNull() || cambio->asInteger() == 0) &&
        DBEdit18->isVisible() && DBEdit18->isEnabled())
        DBEdit18->setFocus();
}

}  // namespace payables
