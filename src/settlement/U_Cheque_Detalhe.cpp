/*
 * Shows one cheque through the data source passed to the constructor, with its settlements,
 * collection instructions and cancelled settlements on tabs. The constructor builds the widgets
 * and queries; FormShow then loads the histories for the current key, reads the configuration and
 * sets which fields are open. Leaving a field runs its exit method, which fills the description
 * beside the code, and some exits also refuse the value by throwing SilentAbort. Searches and
 * cheque readings write to the same record and call those exits themselves. Saving runs the
 * pending exit before it tests for a client. Adding or deleting an instruction is followed by a
 * fresh read of the cheque's own row.
 */
#include "settlement/U_Cheque_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe_Instrucao.h"
#include "settlement/U_Leitor_Cheque.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace settlement {

namespace {

// White marks an edit open for typing and kCorBotao a locked one. kCorMenu is used for the issue
// date when the configuration does not let it be changed.
const QColor kCorJanela(Qt::white);
const QColor kCorBotao(0xF0, 0xF0, 0xF0);
const QColor kCorMenu(0xE8, 0xE8, 0xE8);

// Three sources joined by UNION ALL, which matches columns by position, so a column added to one
// branch must be added at the same place in the others. Names come from the first branch, where a
// TIPO other than 1 counts as "Devolução". The 'PRE' branch shows the cheque's own bank data, the
// 'BAI' branch fills these columns with 0, '' and '0'. VALOR_RECEBIDO is computed outside the
// union and repeated on each row; a cheque with no history therefore returns no total either.
const char* const kBaixa = R"(/*PRG# 3481*/
SELECT X.*, PKG_CHEQUE_PRE.VALOR_RECEBIDO(CAST(:sequencial AS numeric), SYSDATE()) VALOR_RECEBIDO
  FROM (SELECT M.DATA, CASE WHEN M.TIPO = 1 THEN 'Baixa' ELSE 'Devolução' END TIPO,
               CASE WHEN M.TIPO = 1 THEN TB.DESCRICAO ELSE MD.DESCRICAO END DESCRICAO_HISTORICO,
               MB.CODIGO_ESPECIE_MOVIMENTO ESPECIE, MB.DOCUMENTO, CC.CODIGO_BANCO BANCO,
               AG.CODIGO_AGENCIA AGENCIA, CC.NUMERO_CONTA CONTA, M.VALOR_BRUTO VALOR,
               NVL(M.ACRESCIMO1, 0) + NVL(M.ACRESCIMO2, 0) ACRESCIMOS,
               NVL(M.DESCONTO1, 0) + NVL(M.DESCONTO2, 0) DESCONTOS, M.VALOR_LIQUIDO, M.USUARIO,
               M.DATA_CRIACAO, M.OBSERVACAO OBSERVACOES
          FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE M
          JOIN TALDA_FIN.MOVIMENTO_BANCARIO MB
            ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
          JOIN TALDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE
          JOIN TALDA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
          LEFT JOIN TALDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = M.CODIGO_TIPO_BAIXA
          LEFT JOIN TALDA_FIN.MOTIVO_DEVOLUCAO MD ON MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO
         WHERE M.SEQUENCIAL_CHEQUE_PRE = :sequencial
        UNION ALL
        SELECT R.DATA, 'Baixa', TB.DESCRICAO, 'PRE', CAST(C.NUMERO_CHEQUE AS varchar), C.CODIGO_BANCO,
               C.CODIGO_AGENCIA, C.NUMERO_CONTA, R.VALOR_BRUTO,
               NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),
               R.VALOR_LIQUIDO, R.USUARIO, R.DATA_CRIACAO, R.OBSERVACAO
          FROM TALDA_FIN.RECEBIMENTO_CHEQUE_PRE R
          JOIN TALDA_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = R.SEQUENCIAL_CHEQUE_PRE
          LEFT JOIN TALDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
         WHERE R.SEQUENCIAL_CHEQUE_PRE = :sequencial
        UNION ALL
        SELECT R.DATA, 'Baixa', TB.DESCRICAO, 'BAI', CAST(C.NUMERO_CHEQUE AS varchar), 0, '', '0',
               R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0),
               NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO, R.USUARIO, R.DATA_CRIACAO,
               R.OBSERVACAO
          FROM TALDA_FIN.RECEBIMENTO_CHEQUE_FATURA R
          JOIN TALDA_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = R.SEQUENCIAL_CHEQUE_PRE
          LEFT JOIN TALDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
         WHERE R.SEQUENCIAL_CHEQUE_PRE = :sequencial) X
 ORDER BY X.DATA, X.BANCO)";

// The user name is found by matching the role's OID to USUARIO_CRIACAO, not to the USUARIO column.
// The LEFT JOIN keeps instructions whose creator has no role. OBSERVACAO is cut to its first 250
// characters.
const char* const kInstrucao = R"(/*PRG# 3481*/
SELECT I.ID_INSTRUCAO_CHEQUE, I.CODIGO_INSTRUCAO_COBRANCA, I.SEQUENCIAL_CHEQUE_PRE, I.DATA,
       I.USUARIO, I.COMPLEMENTO, SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO,
       IC.DESCRICAO DESCRICAO_INSTRUCAO_COBRANCA, U.ROLNAME USERNAME
  FROM TALDA_FIN.INSTRUCAO_CHEQUE I
  JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
  LEFT JOIN PG_ROLES U ON CAST(CAST(U.OID AS bigint) AS numeric) = I.USUARIO_CRIACAO
 WHERE I.SEQUENCIAL_CHEQUE_PRE = :sequencial_cheque
 ORDER BY I.DATA, I.ID_INSTRUCAO_CHEQUE)";

// The edit is handed to its Qt parent, so the members that point to it do not own it. Field names
// are read as Latin-1, which is enough for plain column names.
plat::DBEdit* edicao(const char* nome, plat::DataSource* ds, const char* campo, QWidget* parent) {
    auto* e = new plat::DBEdit(QString::fromLatin1(nome), parent);
    e->setDataField(ds, QString::fromLatin1(campo));
    return e;
}

plat::DBDateEdit* dataEdit(const char* nome, plat::DataSource* ds, const char* campo,
                           QWidget* parent) {
    auto* e = new plat::DBDateEdit(QString::fromLatin1(nome), parent);
    e->setDataField(ds, QString::fromLatin1(campo));
    return e;
}

plat::SpeedButton* botao(const char* nome, QWidget* parent) {
    return new plat::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), parent);
}

// The widget name is built from the column, so EMPENHO gives DBText_EMPENHO. It shows a column of
// the given data source, which may be the cheque or one of the histories.
plat::DBText* texto(const char* campo, plat::DataSource* ds, QWidget* parent) {
    auto* t = new plat::DBText(QStringLiteral("DBText_") + QString::fromLatin1(campo), parent);
    t->setDataField(ds, QString::fromLatin1(campo));
    return t;
}

plat::Label* rotulo(const QString& texto, QWidget* parent) {
    return new plat::Label(QStringLiteral("Label_") + texto, texto, parent);
}

// Read-only state and colour change together here, so a locked edit can be told by its look.
// Enabled state is left alone: a locked edit can still take the focus, and callers that want it
// out of reach must disable it as well.
void trava(plat::DBEdit* e, bool travado) {
    e->setReadOnly(travado);
    e->setColor(travado ? kCorBotao : kCorJanela);
}

}  // namespace

// The order matters: PageControl1 must exist before the tabs are added to it, and the cheque's
// data source is set in the initialiser list because the build methods bind widgets to it.
TF_Cheque_Detalhe::TF_Cheque_Detalhe(QWidget* owner, plat::DataSource* cheque)
    : forms::TF_DetailGrid2(owner), DSQ_Cheque(cheque) {
    setObjectName(QStringLiteral("F_Cheque_Detalhe"));
    setCaption(QStringLiteral("Detalhes Cheque"));
    OnCommit = [](bool) {};
    montaCabecalho();
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1, 1);
    montaDocumento();
    montaInstrucoes();
    montaBaixa();
    montaOrigemECancelamento();
    PageControl1->setActivePage(TabDocumento);
    // The LEFT JOIN still returns the company when it has no cost object, with a null description.
    // DBEdit8Exit binds the code and opens the query.
    Q_Empresa_Objeto.setName(QStringLiteral("Q_Empresa_Objeto"));
    Q_Empresa_Objeto.sql().setText(QStringLiteral(
        "SELECT E.RAMO_ATIVIDADE, E.CODIGO_OBJETO_CUSTO, O.DESCRICAO\n"
        "  FROM TALDA_FIS.EMPRESA E\n"
        "  LEFT JOIN TALDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = E.CODIGO_OBJETO_CUSTO\n"
        " WHERE E.CODIGO_EMPRESA = :codigo_empresa"));
    // Must follow montaDocumento, which creates the B_Porta and ComLed1 handed over here. The
    // packet handler captures this, so the reader must not outlive the form.
    leitor = std::make_unique<TLeitorCheque>(this, B_Porta, ComLed1);
    leitor->onPacket = [this](const QString& p) { ComDataPacket1Packet(p); };
    resize(820, 640);
}

TF_Cheque_Detalhe::~TF_Cheque_Detalhe() {
    // The reader goes first, while the widgets and fields its packet handler uses still exist.
    leitor.reset();
    // The global is cleared only when it points to this form, so destroying one detail does not
    // cut off another that has taken its place.
    if (F_Cheque_Detalhe == this)
        F_Cheque_Detalhe = nullptr;
}

// Builds the header grid row by row, then ties the edits to their exits and searches. The lambdas
// share linha by reference, so a widget lands on whatever row is current when they are called.
void TF_Cheque_Detalhe::montaCabecalho() {
    plat::DataSource* ds = DSQ_Cheque;
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    int linha = 0;
    // Takes up to four columns from coluna on: label, edit, button, description. A null button or
    // name leaves its cell empty, which lets branch, account and cheque number share a row at 0, 2
    // and 4: each uses just two cells, so "Conta Corrente" has its label in column 2 and its edit
    // in column 3.
    auto codigo = [&](const char* legenda, plat::DBEdit* e, plat::SpeedButton* b, const char* nome,
                      int coluna) {
        g->addWidget(rotulo(QString::fromUtf8(legenda), painel), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
        if (b)
            g->addWidget(b, linha, coluna + 2);
        if (nome)
            g->addWidget(texto(nome, ds, painel), linha, coluna + 3);
    };
    // The key is for display: it is locked here and travaCampos does not open it again.
    DBEdit15 = edicao("DBEdit15", ds, "SEQUENCIAL_CHEQUE_PRE", painel);
    trava(DBEdit15, true);
    g->addWidget(rotulo(QStringLiteral("Chave"), painel), linha, 0);
    g->addWidget(DBEdit15, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Criação"), painel), linha, 4);
    g->addWidget(texto("USUARIO_CRIACAO", ds, painel), linha, 5);
    g->addWidget(texto("DATA_CRIACAO", ds, painel), linha, 6);
    ++linha;
    // A row of its own: a code, its search button and, by name, what it is.
    auto linhaCodigo = [&](const char* legenda, plat::DBEdit*& e, const char* nomeEdit,
                           const char* coluna, plat::SpeedButton*& b, const char* nomeBotao,
                           const char* nome) {
        // e and b are references to the form's members, so this is where DBEdit1, b_Local and the
        // others get their widgets. The liga calls further down dereference them and must stay
        // after these rows.
        e = edicao(nomeEdit, ds, coluna, painel);
        b = botao(nomeBotao, painel);
        codigo(legenda, e, b, nome, 0);
        ++linha;
    };
    linhaCodigo("Local", DBEdit1, "DBEdit1", "CODIGO_EMPRESA_LOCAL", b_Local, "b_Local",
                "RAZAO_SOCIAL_LOCAL");
    linhaCodigo("Empresa", DBEdit8, "DBEdit8", "CODIGO_EMPRESA", b_Empresa, "b_Empresa",
                "RAZAO_SOCIAL_EMPRESA");
    linhaCodigo("Espécie", DBEdit20, "DBEdit20", "CODIGO_ESPECIE", B_Especie, "B_Especie",
                "DESCRICAO_ESPECIE");
    linhaCodigo("Banco", DBEdit9, "DBEdit9", "CODIGO_BANCO", b_Banco, "b_Banco", "BANCO");
    // These three calls share one row, so linha moves on once, after the last of them.
    DBEdit2 = edicao("DBEdit2", ds, "CODIGO_AGENCIA", painel);
    codigo("Agência", DBEdit2, nullptr, nullptr, 0);
    DBEdit3 = edicao("DBEdit3", ds, "NUMERO_CONTA", painel);
    codigo("Conta Corrente", DBEdit3, nullptr, nullptr, 2);
    DBEdit7 = edicao("DBEdit7", ds, "NUMERO_CHEQUE", painel);
    codigo("Cheque", DBEdit7, nullptr, nullptr, 4);
    ++linha;
    linhaCodigo("Código Barra", DBEdit4, "DBEdit4", "CODIGO_BARRA", B_CodigoBarra, "B_CodigoBarra",
                nullptr);
    linhaCodigo("Objeto Custo", DBEdit5, "DBEdit5", "CODIGO_OBJETO_CUSTO", b_ObjetoCusto,
                "b_ObjetoCusto", "OBJETO_CUSTO");
    linhaCodigo("Agente", DBEdit10, "DBEdit10", "CODIGO_REPRESENTANTE", b_Representante,
                "b_Representante", "RAZAO_SOCIAL_REPRESENTANTE");
    linhaCodigo("Cliente", DBEdit12, "DBEdit12", "CODIGO_CLIENTE", b_Cliente, "b_Cliente",
                "CLIENTE");
    linhaCodigo("Emitente", DBEdit13, "DBEdit13", "CODIGO_CLIENTE_EMITENTE", b_Emitente,
                "b_Emitente", "EMITENTE");
    // Built by hand rather than with linhaCodigo because the label has to be kept: FormShow
    // changes its text to "Conta Contábil" under the unified chart of accounts.
    DBEdit14 = edicao("DBEdit14", ds, "CODIGO_EMPENHO", painel);
    b_Empenho = botao("b_Empenho", painel);
    lbEmpenho = new plat::Label(QStringLiteral("lbEmpenho"), QStringLiteral("Empenho"), painel);
    g->addWidget(lbEmpenho, linha, 0);
    g->addWidget(DBEdit14, linha, 1);
    g->addWidget(b_Empenho, linha, 2);
    g->addWidget(texto("EMPENHO", ds, painel), linha, 3);
    g->setColumnStretch(3, 1);
    bodyLayout()->addWidget(painel);
    FirstTabField = DBEdit1;

    // Lists the companies PERMISSAO_EMPRESA returns 1 for. The name comes first and the code
    // second because pesquisa takes its result from column 2. The lambdas copy the text, as this
    // local is gone when they run.
    const QString empresas = QStringLiteral(
        "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\"\n"
        "  FROM TALDA_FIS.EMPRESA\n"
        " WHERE TALDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        "   AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
        " ORDER BY RAZAO_SOCIAL");
    liga(DBEdit1, b_Local, &TF_Cheque_Detalhe::DBEdit1Exit,
         [this, empresas] { pesquisa(DBEdit1, empresas, true); });
    liga(DBEdit8, b_Empresa, &TF_Cheque_Detalhe::DBEdit8Exit,
         [this, empresas] { pesquisa(DBEdit8, empresas, true); });
    // This statement has no :WordSearch parameter, so palavra is false. The flag and the text must
    // be changed together.
    liga(DBEdit20, B_Especie, &TF_Cheque_Detalhe::DBEdit20Exit, [this] {
        pesquisa(DBEdit20,
                 QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"\n"
                                "  FROM TALDA_FIN.ESPECIE_TITULO\n ORDER BY DESCRICAO"),
                 false);
    });
    liga(DBEdit9, b_Banco, &TF_Cheque_Detalhe::DBEdit9Exit, [this] {
        pesquisa(DBEdit9,
                 QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
                                "  FROM TALDA_FIN.BANCO\n WHERE UPPER(NOME) LIKE :WordSearch\n"
                                " ORDER BY NOME"),
                 true);
    });
    // Uses another search form, where the code is the first column, so pesquisa, which reads the
    // second, does not fit. The final true lets F3 start the search without asking whether the
    // button is enabled.
    liga(
        DBEdit5, b_ObjetoCusto, &TF_Cheque_Detalhe::DBEdit5Exit,
        [this] {
            const plat::Value v = forms::F_PesquisaGlobal5->Open(
                QStringLiteral(
                    "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\"\n"
                    "  FROM TALDA_GER.OBJETO_CUSTO\n WHERE ATIVO = 1\n ORDER BY DESCRICAO"),
                1, 2, 1, forms::pgWordSearch);
            // Tested after the window closes: a cancelled search, or a cheque that is only being
            // looked at, leaves the field as it was.
            if (v.isNull() || !cheque().editing())
                return;
            campo("CODIGO_OBJETO_CUSTO").setValue(v);
            DBEdit5Exit();
        },
        true);
    liga(DBEdit10, b_Representante, &TF_Cheque_Detalhe::DBEdit10Exit, [this] {
        pesquisa(DBEdit10,
                 QStringLiteral("SELECT RAZAO_SOCIAL \"Nome\", CODIGO_REPRESENTANTE \"Código\"\n"
                                "  FROM TALDA_FIN.REPRESENTANTE\n"
                                " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
                                " ORDER BY RAZAO_SOCIAL"),
                 true, {}, [this](const plat::Value& agente) {
                     // Runs before the field is written, so choosing a blocked agent keeps the
                     // present agent and client. DBEdit10Exit repeats the test for codes that were
                     // typed.
                     if (!Representante_Bloqueado(agente))
                         return true;
                     plat::messageDlg(QStringLiteral("Não é possível realizar esta operação com "
                                                     "um agente bloqueado !"),
                                      plat::MsgType::Error, plat::Btn::Ok);
                     return false;
                 });
    });
    liga(DBEdit12, b_Cliente, &TF_Cheque_Detalhe::DBEdit12Exit, [this] {
        // The agent is read at the moment of the click. With one chosen, the list is limited to
        // clients linked to that agent whose link has no DATA_EXCLUSAO; without one, it searches
        // the whole client table.
        const plat::Value agente = campo("CODIGO_REPRESENTANTE").value();
        const QString sql = agente.isNull()
                                ? QStringLiteral(
                                      "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE "
                                      "\"Código\", CGC\n  FROM TALDA_FIN.CLIENTE\n"
                                      " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
                                      " ORDER BY RAZAO_SOCIAL")
                                : QStringLiteral(
                                      "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE "
                                      "\"Código\", C.CGC\n  FROM TALDA_FIN.CLIENTE C\n"
                                      "  JOIN TALDA_FIN.CLIENTE_REPRESENTANTE CR\n"
                                      "    ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                                      " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                                      "   AND CR.DATA_EXCLUSAO IS NULL\n"
                                      "   AND UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch\n"
                                      " ORDER BY C.RAZAO_SOCIAL");
        // REPRESENTANTE exists in just one of the two statements, so it is bound under the same
        // condition that chose the text.
        pesquisa(DBEdit12, sql, true, [agente](plat::Query& q) {
            if (!agente.isNull())
                q.paramByName(QStringLiteral("REPRESENTANTE")).setValue(agente);
        });
    });
    // The issuer comes from the client table too, but the list does not depend on the agent, since
    // someone else's client may have written the cheque.
    liga(DBEdit13, b_Emitente, &TF_Cheque_Detalhe::DBEdit13Exit, [this] {
        pesquisa(DBEdit13,
                 QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", "
                                "CGC\n  FROM TALDA_FIN.CLIENTE\n"
                                " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
                                " ORDER BY RAZAO_SOCIAL"),
                 true);
    });
    liga(DBEdit14, b_Empenho, &TF_Cheque_Detalhe::DBEdit14Exit, [this] {
        QString sql = QStringLiteral(
            "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
            "  FROM TALDA_GER.EMPENHO E\n"
            "  JOIN TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
            " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('R', 'I')\n"
            "   AND UPPER(E.DESCRICAO) LIKE :WordSearch\n");
        // Under the unified chart the code must also be an account for which POSSUI_FILHOS gives
        // 0. The account may belong to the cheque's company or to a company that has it as a
        // branch: if company 2 is registered as a branch of 1, a cheque of 2 accepts accounts of
        // both. verificaEmpenho applies the same condition to typed codes, so the two must be kept
        // in step.
        if (plano_contas_unificado == 1)
            sql += QStringLiteral(
                "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL CC\n"
                "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
                "                  AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
                "                       (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
                "                         WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) "
                "= 0)\n");
        // Added last so that the optional condition stays inside the WHERE. Sorting by position 2,
        // the code, also suits SELECT DISTINCT, which in PostgreSQL demands that sort expressions
        // appear in the select list.
        sql += QStringLiteral(" ORDER BY 2");
        const plat::Value empresa = campo("CODIGO_EMPRESA").value();
        pesquisa(DBEdit14, sql, true, [this, empresa](plat::Query& q) {
            if (plano_contas_unificado == 1)
                q.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
        });
    });
    // The bar code does not go through liga because it has no search: its button opens the edit
    // for a code, and F3 has nothing to start.
    DBEdit4->onExit = [this](QWidget&) { DBEdit4Exit(); };
    B_CodigoBarra->onClick = [this](QWidget&) { B_CodigoBarraClick(); };
}

void TF_Cheque_Detalhe::montaDocumento() {
    plat::DataSource* ds = DSQ_Cheque;
    TabDocumento =
        PageControl1->addPage(QStringLiteral("TabDocumento"), QStringLiteral("Documento"));
    QWidget* p = TabDocumento;
    auto* g = new QGridLayout(p);
    DBEdit16 = dataEdit("DBEdit16", ds, "DATA", p);
    DBEdit17 = dataEdit("DBEdit17", ds, "VENCIMENTO_ORIGINAL", p);
    DBEdit18 = dataEdit("DBEdit18", ds, "VENCIMENTO", p);
    DBEdit19 = edicao("DBEdit19", ds, "PORTADOR", p);
    DBEdit11 = edicao("DBEdit11", ds, "CODIGO_INDICE", p);
    b_Moeda = botao("b_Moeda", p);
    DBEdit6 = edicao("DBEdit6", ds, "VALOR", p);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), p);
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    DBCheckBox1 = new plat::DBCheckBox(QStringLiteral("DBCheckBox1"),
                                       QStringLiteral("Enviar para Custódia"), p);
    // The column receives the texts "1" and "0". The box starts hidden and disabled, so the user
    // cannot change it in this state.
    DBCheckBox1->valueChecked = QStringLiteral("1");
    DBCheckBox1->valueUnchecked = QStringLiteral("0");
    DBCheckBox1->setDataField(ds, QStringLiteral("CUSTODIA"));
    DBCheckBox1->setVisible(false);
    DBCheckBox1->setEnabled(false);
    lbCotacao = new plat::Label(QStringLiteral("lbCotacao"), QStringLiteral("Cotação Dia"), p);
    edCotacao = new plat::Edit(QStringLiteral("edCotacao"), p);
    edCotacao->setReadOnly(true);
    lbCotacao->setVisible(false);
    edCotacao->setVisible(false);
    // Created with the page but handed to the reader by the constructor. aplicaLeitor shows them
    // when the configuration says a reader is used.
    B_Porta = new plat::SpeedButton(QStringLiteral("B_Porta"), QStringLiteral("Configurar"), p);
    ComLed1 = new plat::ComLed(QStringLiteral("ComLed1"), p);
    g->addWidget(rotulo(QStringLiteral("Data"), p), 0, 0);
    g->addWidget(DBEdit16, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Vencimento Original"), p), 0, 2);
    g->addWidget(DBEdit17, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Vencimento"), p), 0, 4);
    g->addWidget(DBEdit18, 0, 5);
    g->addWidget(rotulo(QStringLiteral("Portador"), p), 1, 0);
    g->addWidget(DBEdit19, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Moeda"), p), 2, 0);
    g->addWidget(DBEdit11, 2, 1);
    g->addWidget(b_Moeda, 2, 2);
    g->addWidget(texto("DESCRICAO_INDICE", ds, p), 2, 3);
    g->addWidget(lbCotacao, 2, 4);
    g->addWidget(edCotacao, 2, 5);
    g->addWidget(rotulo(QStringLiteral("Valor"), p), 3, 0);
    g->addWidget(DBEdit6, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Valor Atualizado"), p), 3, 2);
    g->addWidget(texto("VALOR_ATUALIZADO", ds, p), 3, 3);
    g->addWidget(rotulo(QStringLiteral("Data Baixa Perda"), p), 3, 4);
    g->addWidget(texto("DATA_BAIXA_PERDA", ds, p), 3, 5);
    g->addWidget(rotulo(QStringLiteral("Observação"), p), 4, 0);
    g->addWidget(DBMemo1, 4, 1, 1, 5);
    g->addWidget(DBCheckBox1, 5, 1);
    g->addWidget(B_Porta, 5, 4);
    g->addWidget(ComLed1, 5, 5);
    DBEdit17->onExit = [this](QWidget&) { DBEdit17Exit(); };
    DBEdit6->onExit = [this](QWidget&) { DBEdit6Exit(); };
    // Offers the national currency and up to two foreign ones from the configuration, where NVL
    // turns an unset one into 0. verificaMoeda holds typed codes to the same three.
    liga(
        DBEdit11, b_Moeda, &TF_Cheque_Detalhe::DBEdit11Exit,
        [this] {
            pesquisa(DBEdit11,
                     QStringLiteral("SELECT I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\"\n"
                                    "  FROM TALDA_FIN.INDICE I, TALDA.CONFIG_TALDA C\n"
                                    " WHERE I.CODIGO_INDICE IN (C.MOEDA_NACIONAL, "
                                    "NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\n"
                                    "   AND UPPER(I.DESCRICAO) LIKE :WordSearch\n"
                                    " ORDER BY I.DESCRICAO"),
                     true);
        },
        true);
}

// The grid is for viewing: rows are added and deleted through the instruction form, and the
// handlers set here fill a new row and pass its checks on to that form.
void TF_Cheque_Detalhe::montaInstrucoes() {
    TabInstrucoes =
        PageControl1->addPage(QStringLiteral("TabInstrucoes"), QStringLiteral("Instruções"));
    QWidget* p = TabInstrucoes;
    Q_Instrucao.setName(QStringLiteral("Q_Instrucao"));
    Q_Instrucao.sql().setText(QString::fromUtf8(kInstrucao));
    // USERNAME and the instruction's description are absent because they come from joined tables.
    // There is an insert and a delete statement but none for changes, in line with the hidden
    // "Modifica" item of the popup menu.
    Upd_Instrucao.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.INSTRUCAO_CHEQUE\n"
        "  (ID_INSTRUCAO_CHEQUE, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_CHEQUE_PRE, DATA, USUARIO,\n"
        "   COMPLEMENTO, OBSERVACAO)\n"
        "VALUES (:ID_INSTRUCAO_CHEQUE, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_CHEQUE_PRE, :DATA,\n"
        "        :USUARIO, :COMPLEMENTO, :OBSERVACAO)"));
    // The row is found by the OLD_ value of the key, the one it had when it was read.
    Upd_Instrucao.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.INSTRUCAO_CHEQUE\n"
                       " WHERE ID_INSTRUCAO_CHEQUE = :OLD_ID_INSTRUCAO_CHEQUE"));
    Q_Instrucao.setCachedUpdates(true);
    Q_Instrucao.setUpdateObject(&Upd_Instrucao);
    Q_Instrucao.afterInsert = [this](plat::DataSet&) { insereInstrucao(); };
    // The instruction form holds the checks. It is created in FormCreate, after this handler is
    // set, and set to null in FormDestroy, hence the test.
    Q_Instrucao.beforePost = [this](plat::DataSet&) {
        if (F_Cheque_Detalhe_Instrucao)
            F_Cheque_Detalhe_Instrucao->Q_InstrucaoBeforePost();
    };
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), p);
    DBGrid2->setColumns(
        {{QStringLiteral("DATA"), QStringLiteral("Data"), 75},
         {QStringLiteral("USERNAME"), QStringLiteral("Usuário"), 90},
         {QStringLiteral("DESCRICAO_INSTRUCAO_COBRANCA"), QStringLiteral("Descrição"), 220},
         {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 120},
         {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 220}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Instrucao);
    B_Adiciona = new plat::SpeedButton(QStringLiteral("B_Adiciona"), QStringLiteral("Adiciona"), p);
    B_Exclui = new plat::SpeedButton(QStringLiteral("B_Exclui"), QStringLiteral("Exclui"), p);
    auto* layout = new QVBoxLayout(p);
    auto* linha = new QHBoxLayout;
    linha->addWidget(B_Adiciona);
    linha->addWidget(B_Exclui);
    linha->addStretch();
    layout->addLayout(linha);
    layout->addWidget(DBGrid2, 1);
    B_Adiciona->onClick = [this](QWidget&) { B_AdicionaClick(); };
    B_Exclui->onClick = [this](QWidget&) { B_ExcluiClick(); };
    PopupInstrucao = new plat::PopupMenu(QStringLiteral("PopupInstrucao"), this);
    PopupInstrucao->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), QString(),
                            [this] {
                                // The menu goes through the button, so it obeys the button's
                                // enabled state and runs the same code.
                                if (B_Adiciona->isEnabled())
                                    B_Adiciona->click();
                            });
    PopupInstrucao->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"), QString(), [this] {
        if (B_Exclui->isEnabled())
            B_Exclui->click();
    });
    // This item has no handler and is kept out of sight and disabled.
    plat::MenuItem* oculto =
        PopupInstrucao->addItem(QStringLiteral("Modifica2"), QStringLiteral("Modifica"));
    oculto->setVisible(false);
    oculto->setEnabled(false);
    plat::attachPopup(DBGrid2, PopupInstrucao);
}

void TF_Cheque_Detalhe::montaBaixa() {
    TabBaixa =
        PageControl1->addPage(QStringLiteral("TabBaixa"), QStringLiteral("Histórico de Baixa"));
    QWidget* p = TabBaixa;
    Q_Baixa.setName(QStringLiteral("Q_Baixa"));
    Q_Baixa.sql().setText(QString::fromUtf8(kBaixa));
    // Formats are set after each opening, when the result's fields can be looked up. A column the
    // query does not return is skipped instead of failing.
    Q_Baixa.afterOpen = [](plat::DataSet& ds) {
        for (const char* c :
             {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_RECEBIDO"})
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(QStringLiteral(",0.00"));
    };
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), p);
    DBGrid1->setColumns({
        {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 70},
        {QStringLiteral("DATA"), QStringLiteral("Data"), 75},
        {QStringLiteral("DESCRICAO_HISTORICO"), QStringLiteral("Histórico"), 160},
        {QStringLiteral("ESPECIE"), QStringLiteral("Esp."), 40},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 80},
        {QStringLiteral("BANCO"), QStringLiteral("Banco"), 45},
        {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 55},
        {QStringLiteral("CONTA"), QStringLiteral("Conta"), 80},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80},
        {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos"), 75},
        {QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), 75},
        {QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Valor Líquido"), 80},
        {QStringLiteral("OBSERVACOES"), QStringLiteral("Observações"), 160},
        {QStringLiteral("USUARIO"), QStringLiteral("Usuário Baixa"), 80},
        {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data Criação"), 110},
    });
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Baixa);
    // The totals come from two places: original, updated and open amounts from the cheque record,
    // the settled amount from the history query. That query carries the same total on each row, so
    // moving through the grid does not change it.
    auto* totais = new QGridLayout;
    totais->addWidget(rotulo(QStringLiteral("Original"), p), 0, 0);
    totais->addWidget(texto("VALOR", DSQ_Cheque, p), 0, 1);
    totais->addWidget(rotulo(QStringLiteral("Atualizado"), p), 0, 2);
    totais->addWidget(texto("VALOR_ATUALIZADO", DSQ_Cheque, p), 0, 3);
    totais->addWidget(rotulo(QStringLiteral("Liquidado"), p), 0, 4);
    totais->addWidget(texto("VALOR_RECEBIDO", &DS_Baixa, p), 0, 5);
    totais->addWidget(rotulo(QStringLiteral("Em Aberto"), p), 0, 6);
    totais->addWidget(texto("VALOR_ABERTO", DSQ_Cheque, p), 0, 7);
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totais);
}

void TF_Cheque_Detalhe::montaOrigemECancelamento() {
    TabOrigem = PageControl1->addPage(QStringLiteral("TabOrigem"), QStringLiteral("Doc. Origem"));
    DBMemo2 = new plat::DBMemo(QStringLiteral("DBMemo2"), TabOrigem);
    DBMemo2->setDataField(DSQ_Cheque, QStringLiteral("ORIGEM"));
    DBMemo2->setReadOnly(true);
    (new QVBoxLayout(TabOrigem))->addWidget(DBMemo2);
    TabCancelamento = PageControl1->addPage(QStringLiteral("TabCancelamento"),
                                            QStringLiteral("Hist. Cancelamento Baixa"));
    Q_HistoricoCancelamento.setName(QStringLiteral("Q_HistoricoCancelamento"));
    // Shows the newest cancellations first. TIPO 'C' goes with ID_DOCUMENTO being the cheque's
    // key, so both conditions are needed to find the right rows.
    Q_HistoricoCancelamento.sql().setText(
        QStringLiteral("/*PRG# 3481*/\n"
                       "SELECT H.DATA_CRIACAO, H.DATA, H.USUARIO, H.VALOR\n"
                       "  FROM TALDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H\n"
                       " WHERE H.TIPO = 'C'\n"
                       "   AND H.ID_DOCUMENTO = :sequencial_cheque\n"
                       " ORDER BY H.DATA_CRIACAO DESC"));
    Q_HistoricoCancelamento.afterOpen = [](plat::DataSet& ds) {
        if (plat::Field* f = ds.findField(QStringLiteral("VALOR")))
            f->setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DBGrid3 = new plat::DBGrid(QStringLiteral("DBGrid3"), TabCancelamento);
    DBGrid3->setColumns({{QStringLiteral("DATA_CRIACAO"), QStringLiteral("Cancelamento"), 120},
                         {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90},
                         {QStringLiteral("DATA"), QStringLiteral("Baixa"), 90},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90}});
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(&DS_HistoricoCancelamento);
    (new QVBoxLayout(TabCancelamento))->addWidget(DBGrid3);
}

// Ties an edit to its exit method and its search button. saida is a pointer to a member function,
// called on this form, and busca is copied into the button's handler. The exit set here is also
// the one pesquisa calls after writing a chosen value.
void TF_Cheque_Detalhe::liga(plat::DBEdit* edit, plat::SpeedButton* b,
                             void (TF_Cheque_Detalhe::*saida)(), std::function<void()> busca,
                             bool f3Sempre) {
    edit->onExit = [this, saida](QWidget&) { (this->*saida)(); };
    b->onClick = [busca](QWidget&) { busca(); };
    edit->onKeyDown = [b, f3Sempre](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            // Setting the key to 0 marks F3 as used, even when the button is disabled and no
            // search starts.
            key = 0;
            if (f3Sempre || b->isEnabled())
                b->click();
        }
    };
}

// Runs the shared search form and puts the chosen code into the edit's field. Returns true when a
// value was written and its exit accepted it, false when the search was cancelled, the cheque is
// not being edited or aceita refused. An exit that refuses the value throws SilentAbort through
// this method.
bool TF_Cheque_Detalhe::pesquisa(plat::DBEdit* edit, const QString& sql, bool palavra,
                                 const std::function<void(plat::Query&)>& parametros,
                                 const std::function<bool(const plat::Value&)>& aceita) {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    // The form is shared, so the query may still hold an earlier search. It is closed before its
    // text is replaced, and the parameters are set after that, since they belong to the new text.
    p.Query->close();
    p.Query->sql().setText(sql);
    if (parametros)
        parametros(*p.Query);
    // The statements passed here must have the code as their second column, as in RAZAO_SOCIAL,
    // CODIGO_EMPRESA.
    p.ResultField = 2;
    p.WordSearch = palavra;
    const plat::Value escolhido = p.Open();
    // The list may be opened while the cheque is just being viewed; the choice is then dropped.
    if (escolhido.isNull() || !cheque().editing())
        return false;
    if (aceita && !aceita(escolhido))
        return false;
    // Writing to the field from code does not move the focus, so the exit is called by hand. It
    // fills the description and applies the same checks as for a typed code.
    edit->link().field()->setValue(escolhido);
    if (edit->onExit)
        edit->onExit(*edit);
    return true;
}

plat::DataSet& TF_Cheque_Detalhe::cheque() const {
    return *DSQ_Cheque->dataSet();
}

// Must hold for a new cheque as well as for one being changed: travaCampos and gravaComCliente ask
// this first and then count on it covering an insert.
bool TF_Cheque_Detalhe::editando() const {
    return cheque().editing();
}

bool TF_Cheque_Detalhe::inserindo() const {
    return cheque().state() == plat::DataSet::State::Insert;
}

plat::Field& TF_Cheque_Detalhe::campo(const char* nome) const {
    return cheque().fieldByName(QLatin1String(nome));
}

// Does not return: after the message and the focus it throws SilentAbort. Callers rely on this and
// put no return after it, so code below a call runs just for accepted values.
void TF_Cheque_Detalhe::recusa(QWidget* alvo, const QString& texto, plat::MsgType tipo) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    if (alvo && alvo->isEnabled())
        alvo->setFocus();
    throw plat::SilentAbort();
}

void TF_Cheque_Detalhe::FormCreate() {
    TF_DetailGrid2::FormCreate();
    F_Cheque_Detalhe_Instrucao = plat::Form::create<TF_Cheque_Detalhe_Instrucao>(this);
    // The member has the same name as the global and hides it inside the class, so the global
    // needs the namespace in front. Both must be set here and cleared together in FormDestroy.
    settlement::F_Cheque_Detalhe_Instrucao = F_Cheque_Detalhe_Instrucao;
}

void TF_Cheque_Detalhe::FormDestroy() {
    TF_DetailGrid2::FormDestroy();
    if (F_Cheque_Detalhe_Instrucao)
        F_Cheque_Detalhe_Instrucao->release();
    // The released form must not be reached through either pointer; the instruction query's
    // beforePost handler tests the member for null.
    F_Cheque_Detalhe_Instrucao = nullptr;
    settlement::F_Cheque_Detalhe_Instrucao = nullptr;
}

// Loads the three histories for the cheque's current key. Each query is closed first so that it
// runs again with the new value. It is called when the form is shown and again once a new cheque
// has been stored.
void TF_Cheque_Detalhe::reabreHistoricos() {
    const plat::Value chave = campo("SEQUENCIAL_CHEQUE_PRE").value();
    Q_Baixa.close();
    Q_Baixa.paramByName(QStringLiteral("sequencial")).setValue(chave);
    Q_Baixa.open();
    Q_Instrucao.close();
    Q_Instrucao.paramByName(QStringLiteral("sequencial_cheque")).setValue(chave);
    Q_Instrucao.open();
    Q_HistoricoCancelamento.close();
    Q_HistoricoCancelamento.paramByName(QStringLiteral("sequencial_cheque")).setValue(chave);
    Q_HistoricoCancelamento.open();
}

// Runs at each showing, so it must set the state afresh. The reader setting is read before
// travaCampos, which locks the bank fields by it, and aplicaLeitor comes last of the two because
// it decides the bar code's final state.
void TF_Cheque_Detalhe::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    MainTable = &cheque();
    reabreHistoricos();
    PageControl1->setActivePage(TabDocumento);
    const plat::Value chave = frame::ConfigValue(QStringLiteral("utiliza_leitor_cheque"));
    // A missing setting counts as 0, which means no reader.
    utiliza_leitor_cheque = chave.isNull() ? 0 : int(chave.toInt());
    travaCampos();
    aplicaLeitor();
    if (editando()) {
        // The issue date follows the configuration for new and existing cheques alike: it is open
        // when alterar_emissao_cheque is 1 and read-only for other values.
        const bool altera = frame::ConfigValue(QStringLiteral("alterar_emissao_cheque")) ==
                            plat::Value(static_cast<long long>(1));
        DBEdit16->setReadOnly(!altera);
        DBEdit16->setColor(altera ? kCorJanela : kCorMenu);
    }
    const plat::Value unificado = frame::ConfigValue(QStringLiteral("plano_contas_unificado"));
    // Kept in a member because the search and verificaEmpenho read it later. A missing setting
    // counts as 0, the ordinary "Empenho" mode.
    plano_contas_unificado = unificado.isNull() ? 0 : int(unificado.toInt());
    lbEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                   : QStringLiteral("Empenho"));
}

// Sets which fields are open for a new cheque and for an existing one. When the cheque is only
// viewed it changes nothing. An existing cheque keeps its amount, parties, company, currency, bank
// data and original due date; the current due date stays enabled in both cases.
void TF_Cheque_Detalhe::travaCampos() {
    if (!editando())
        return;
    const bool novo = inserindo();
    for (plat::DBEdit* e : {DBEdit6, DBEdit12, DBEdit10, DBEdit13})
        trava(e, !novo);
    DBEdit17->setReadOnly(!novo);
    DBEdit17->setColor(novo ? kCorJanela : kCorBotao);
    // Undoes the disabling an earlier showing with an existing cheque may have left, before the
    // state for this showing is worked out.
    for (plat::DBEdit* e : {DBEdit12, DBEdit10, DBEdit13})
        e->setEnabled(true);
    DBEdit18->setEnabled(true);
    // With a reader the bank data is filled from the code, so even a new cheque has these four
    // read-only. For example, a new cheque with utiliza_leitor_cheque 1 gives true, and with 0
    // gives false.
    const bool bancoTravado = !novo || utiliza_leitor_cheque == 1;
    for (plat::DBEdit* e : {DBEdit9, DBEdit2, DBEdit3, DBEdit7})
        trava(e, bancoTravado);
    b_Banco->setEnabled(!bancoTravado);
    trava(DBEdit8, !novo);
    trava(DBEdit11, !novo);
    b_Moeda->setEnabled(novo);
    for (plat::SpeedButton* b : {b_Cliente, b_Emitente, b_Representante, b_Empresa})
        b->setEnabled(novo);
    if (novo) {
        trava(DBEdit20, false);
        B_Especie->setEnabled(true);
    } else {
        // Read-only alone would still let the focus in, and leaving the agent clears the client.
        // Disabling them keeps an existing cheque's parties out of reach.
        for (plat::DBEdit* e : {DBEdit12, DBEdit10, DBEdit13})
            e->setEnabled(false);
    }
    if (novo && utiliza_leitor_cheque == 1 && DBEdit4->isEnabled())
        DBEdit4->setFocus();
}

// Decides how a bar code can be entered. Without a reader the edit is locked. If setup fails, or
// the reader type is "L", a new cheque's code is typed straight into the edit and the button is
// off. With another type the edit is locked and the button opens it.
void TF_Cheque_Detalhe::aplicaLeitor() {
    const bool usa = utiliza_leitor_cheque == 1;
    B_Porta->setVisible(usa);
    ComLed1->setVisible(usa);
    if (!usa) {
        trava(DBEdit4, true);
        B_CodigoBarra->setEnabled(false);
        return;
    }
    // Called before the editing test, so the reader is set up and Tipo_Leitor filled even when the
    // cheque is only viewed.
    const bool ok = leitor->ConfiguraLeitor(&Tipo_Leitor);
    if (!editando())
        return;
    if (!ok) {
        B_CodigoBarra->setEnabled(false);
        trava(DBEdit4, !inserindo());
        return;
    }
    if (Tipo_Leitor == QLatin1String("L")) {
        trava(DBEdit4, !inserindo());
        B_CodigoBarra->setEnabled(false);
    } else {
        trava(DBEdit4, true);
        B_CodigoBarra->setEnabled(inserindo());
    }
}

void TF_Cheque_Detalhe::ConfiguraLeitor() {
    // Refreshes Tipo_Leitor and ignores the result. The locks set by aplicaLeitor stay as they are
    // until the form is next shown.
    leitor->ConfiguraLeitor(&Tipo_Leitor);
}

void TF_Cheque_Detalhe::FormClose(plat::CloseAction& action) {
    TF_DetailGrid2::FormClose(action);
    // The reader was set up under this same condition, so it is closed under it too.
    if (utiliza_leitor_cheque == 1)
        leitor->Fecha();
}

void TF_Cheque_Detalhe::B_NovoClick() {
    // The read-only view switches the button off; its shortcut follows it.
    if (!B_Novo->isEnabled())
        return;
    TF_DetailGrid2::B_NovoClick();
}

void TF_Cheque_Detalhe::B_GravaClick() {
    if (!B_Grava->isEnabled())
        return;
    // A refused client keeps the form open. So does an exit check or a save that throws, because
    // the exception leaves before closeForm.
    if (gravaComCliente())
        closeForm();
}

// The save of the button and of a new cheque's first instruction. The
// focused edit's exit runs first: its value reaches the record, and the
// agent's exit clears the client, so the check sees what will be posted.
bool TF_Cheque_Detalhe::gravaComCliente() {
    ExecutaOnExit();
    // A missing client is refused while the record is still unposted, so the user can go on
    // filling it in. Outside an edit there is no such test.
    if (editando() && campo("CODIGO_CLIENTE").isNull()) {
        plat::messageDlg(QStringLiteral("É necessário selecionar um cliente!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    saveAndCommit();
    return true;
}

void TF_Cheque_Detalhe::B_CodigoBarraClick() {
    if (!inserindo())
        return;
    // Opens the edit for one entry; DBEdit4Exit locks it again when it is left.
    DBEdit4->setReadOnly(false);
    DBEdit4->setColor(kCorJanela);
    DBEdit4->setFocus();
}

// Puts a valid reading into the cheque. False when it failed half-way: the
// fields set so far stay.
bool TF_Cheque_Detalhe::guardaCodigo(const CMC7& c) {
    try {
        campo("CODIGO_BANCO").setAsString(c.banco);
        // Setting the field from code does not trigger the edit's exit, so the bank's name is
        // looked up here.
        DBEdit9Exit();
        campo("CODIGO_AGENCIA").setAsString(c.agencia);
        campo("NUMERO_CHEQUE").setAsString(c.cheque);
        campo("NUMERO_CONTA").setAsString(c.conta);
        campo("CODIGO_BARRA").setAsString(c.codigo);
        return true;
    } catch (const plat::SilentAbort&) {
        // Has its own clause ahead of the general one so that an abort goes on to the caller and
        // is not reported as a reading error.
        throw;
    } catch (const std::exception&) {
        plat::messageBox(QStringLiteral("Erro na leitura do cheque!"), QString(),
                         plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
}

void TF_Cheque_Detalhe::ComDataPacket1Packet(const QString& packet) {
    // A reading counts only when this form is the active one and holds a new cheque. This keeps a
    // packet from changing a stored cheque or a form lying behind another.
    if (plat::Form::activeForm() != this || !inserindo())
        return;
    // An unreadable packet gives no value and is dropped without a message. After a good one the
    // focus goes to the agent, the next thing to enter, if that edit accepts typing.
    const std::optional<CMC7> lido = LeCMC7(packet);
    if (lido && guardaCodigo(*lido) && DBEdit10->isEnabled() && !DBEdit10->isReadOnly())
        DBEdit10->setFocus();
}

// Handles a code entered in the edit: it is decoded, spread over the bank fields, checked for
// length, and the edit is locked again where the button had opened it. A read-only edit is
// skipped, so passing through it does nothing.
void TF_Cheque_Detalhe::DBEdit4Exit() {
    if (utiliza_leitor_cheque != 1 || DBEdit4->isReadOnly())
        return;
    const QString digitado = campo("CODIGO_BARRA").asString();
    if (plat::Form::activeForm() == this && inserindo() && !digitado.isEmpty()) {
        const std::optional<CMC7> lido = LeCMC7(digitado);
        // The focus goes back before the abort, so the user stays on the code that could not be
        // read.
        if (!lido) {
            if (DBEdit4->isEnabled())
                DBEdit4->setFocus();
            throw plat::SilentAbort();
        }
        guardaCodigo(*lido);
    }
    // Read again because guardaCodigo may have replaced the typed text with the decoded code. What
    // counts is the stored value: 30 characters pass, 29 or 31 are refused, and an empty code is
    // allowed.
    const QString codigo = campo("CODIGO_BARRA").asString();
    if (inserindo() && !codigo.isEmpty() && codigo.size() != 30)
        recusa(DBEdit4,
               QStringLiteral("Quantidade de caracteres inválida para o código de barras !"),
               plat::MsgType::Error);
    // The button is enabled just in the mode where it opens the edit. Where typing is the normal
    // way in, it is disabled and the edit stays open.
    if (B_CodigoBarra->isEnabled())
        trava(DBEdit4, true);
}

// While editing, the description field named by destino takes the text of
// the row the key field origem points at.
void TF_Cheque_Detalhe::descreve(const char* destino, const char* tabela, const char* coluna,
                                 const char* chave, const char* origem) {
    // Exits also run when a cheque is only viewed, and leaving a field must not write to the
    // record then.
    if (!editando())
        return;
    campo(destino).setValue(
        frame::LookupValue(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                           QString::fromLatin1(chave), QString(), campo(origem).value()));
}

void TF_Cheque_Detalhe::DBEdit1Exit() {
    descreve("RAZAO_SOCIAL_LOCAL", "TALDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
             "CODIGO_EMPRESA_LOCAL");
}

// For a company whose RAMO_ATIVIDADE is "ESCO", the company's own cost object replaces the one on
// the cheque. With cost object 12 on such a company, CODIGO_OBJETO_CUSTO becomes 12 and its
// description comes from the same row. For other companies the cheque's cost object is kept.
void TF_Cheque_Detalhe::DBEdit8Exit() {
    Q_Empresa_Objeto.close();
    Q_Empresa_Objeto.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(campo("CODIGO_EMPRESA").value());
    Q_Empresa_Objeto.open();
    descreve("RAZAO_SOCIAL_EMPRESA", "TALDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
             "CODIGO_EMPRESA");
    if (!Q_Empresa_Objeto.isEmpty() &&
        Q_Empresa_Objeto.fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString() ==
            QLatin1String("ESCO")) {
        campo("CODIGO_OBJETO_CUSTO")
            .setValue(Q_Empresa_Objeto.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value());
        campo("OBJETO_CUSTO")
            .setValue(Q_Empresa_Objeto.fieldByName(QStringLiteral("DESCRICAO")).value());
    }
}

void TF_Cheque_Detalhe::DBEdit20Exit() {
    if (!editando())
        return;
    campo("DESCRICAO_ESPECIE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"),
                                     QString(), campo("CODIGO_ESPECIE").value()));
}

// Runs when the edit is left, after a search and from guardaCodigo, so a bank that was typed,
// chosen or read gets its name the same way.
void TF_Cheque_Detalhe::DBEdit9Exit() {
    if (!editando())
        return;
    campo("BANCO").setValue(frame::LookupValue(
        QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
        QString(), campo("CODIGO_BANCO").value()));
}

void TF_Cheque_Detalhe::DBEdit5Exit() {
    // The search calls this too, so a chosen code and a typed one get their description from the
    // same lookup.
    campo("OBJETO_CUSTO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_GER.OBJETO_CUSTO"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(),
                                     campo("CODIGO_OBJETO_CUSTO").value()));
}

void TF_Cheque_Detalhe::DBEdit10Exit() {
    if (!editando())
        return;
    campo("RAZAO_SOCIAL_REPRESENTANTE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.REPRESENTANTE"),
                                     QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_REPRESENTANTE"), QString(),
                                     campo("CODIGO_REPRESENTANTE").value()));
    // A blocked agent is refused however it came.
    if (!campo("CODIGO_REPRESENTANTE").isNull() &&
        Representante_Bloqueado(campo("CODIGO_REPRESENTANTE").value()))
        recusa(DBEdit10,
               QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"),
               plat::MsgType::Error);
    // Reached for an agent that is not blocked or for an empty one. The client list depends on the
    // agent, so the client is emptied each time this exit runs, even if the agent is the same; it
    // has to be chosen after the agent. An earlier refusal leaves the client in place.
    campo("CODIGO_CLIENTE").clear();
    campo("CLIENTE").clear();
    if (DBEdit12->isEnabled())
        DBEdit12->setFocus();
}

void TF_Cheque_Detalhe::DBEdit12Exit() {
    descreve("CLIENTE", "TALDA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "CODIGO_CLIENTE");
    // Tested after the name is filled in, so a refused code remains in the field with its name
    // showing while the focus returns to it.
    if (Cliente_Bloqueado())
        recusa(DBEdit12,
               QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"),
               plat::MsgType::Error);
}

void TF_Cheque_Detalhe::DBEdit13Exit() {
    descreve("EMITENTE", "TALDA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE",
             "CODIGO_CLIENTE_EMITENTE");
}

void TF_Cheque_Detalhe::DBEdit14Exit() {
    descreve("EMPENHO", "TALDA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "CODIGO_EMPENHO");
    // An empty code is allowed and skips the check.
    if (!DBEdit14->text().trimmed().isEmpty())
        verificaEmpenho();
}

// Refuses a code, with a message for each case, when it is not found, is inactive or is not meant
// for financial use. The order matters, as the later tests read a row that the first has proved to
// be there.
void TF_Cheque_Detalhe::verificaEmpenho() {
    plat::Query q;
    if (plano_contas_unificado == 1) {
        q.sql().setText(QStringLiteral(
            "SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO\n"
            "  FROM TALDA_GER.EMPENHO E\n"
            " WHERE E.CODIGO_EMPENHO = :EMPENHO\n"
            "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL CC\n"
            "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
            "                  AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
            "                       (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
            "                         WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
            "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = "
            "0)"));
        // EMPRESA appears just in this version of the statement. It is the cheque's company, so
        // the same code may pass for one company and fail for another.
        q.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
    } else {
        q.sql().setText(
            QStringLiteral("SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO\n"
                           "  FROM TALDA_GER.EMPENHO E\n"
                           " WHERE E.CODIGO_EMPENHO = :EMPENHO"));
    }
    q.paramByName(QStringLiteral("EMPENHO")).setValue(campo("CODIGO_EMPENHO").value());
    q.open();
    const bool unificado = plano_contas_unificado == 1;
    // Under the unified chart an empty result can also mean that the code exists but has no
    // matching account for the company, which is why that text differs.
    if (q.isEmpty())
        recusa(DBEdit14,
               unificado ? QStringLiteral("Conta Contábil não permitida!!")
                         : QStringLiteral("Empenho Desativado!!"),
               plat::MsgType::Warning);
    if (q.fieldByName(QStringLiteral("ATIVO")).asInteger() == 0)
        recusa(DBEdit14,
               unificado ? QStringLiteral("Conta Contábil Desativada!!")
                         : QStringLiteral("Empenho Desativado!!"),
               plat::MsgType::Warning);
    if (q.fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
        recusa(DBEdit14,
               unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                         : QStringLiteral("Empenho não ativado para Financeiro!!"),
               plat::MsgType::Warning);
}

// The due date of a new cheque starts as the original one, and the focus skips it and goes to the
// holder. Leaving the original date again copies it again, over a due date changed in between.
void TF_Cheque_Detalhe::DBEdit17Exit() {
    if (!inserindo())
        return;
    campo("VENCIMENTO").setValue(campo("VENCIMENTO_ORIGINAL").value());
    if (DBEdit19->isEnabled())
        DBEdit19->setFocus();
}

void TF_Cheque_Detalhe::DBEdit6Exit() {
    if (!inserindo())
        return;
    campo("VALOR_ATUALIZADO").setValue(campo("VALOR").value());
    campo("VALOR_ABERTO").setValue(campo("VALOR").value());
}

void TF_Cheque_Detalhe::DBEdit11Exit() {
    if (editando())
        verificaMoeda();
}

// Accepts a code that exists in the index table and is one of the three configured currencies. The
// description is written last, so a refused code does not change it.
void TF_Cheque_Detalhe::verificaMoeda() {
    if (DBEdit11->text().trimmed().isEmpty())
        recusa(DBEdit11, QStringLiteral("Moeda Inválida!"), plat::MsgType::Warning);
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT I.DESCRICAO, C.MOEDA_NACIONAL, NVL(C.MOEDA_ESTRANGEIRA1, 0) MOEDA_ESTRANGEIRA1,\n"
        "       NVL(C.MOEDA_ESTRANGEIRA2, 0) MOEDA_ESTRANGEIRA2\n"
        "  FROM TALDA_FIN.INDICE I, TALDA.CONFIG_TALDA C\n"
        " WHERE I.CODIGO_INDICE = :INDICE"));
    q.paramByName(QStringLiteral("INDICE")).setValue(campo("CODIGO_INDICE").value());
    q.open();
    if (q.isEmpty())
        recusa(DBEdit11, QStringLiteral("Moeda inválida!"), plat::MsgType::Warning);
    const qint64 codigo = campo("CODIGO_INDICE").asInteger();
    // With national currency 1, foreign currency 2 and the second one unset, the comparison is
    // with 1, 2 and 0, so code 3 is refused although it exists in the index table.
    if (codigo != q.fieldByName(QStringLiteral("MOEDA_NACIONAL")).asInteger() &&
        codigo != q.fieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).asInteger() &&
        codigo != q.fieldByName(QStringLiteral("MOEDA_ESTRANGEIRA2")).asInteger())
        recusa(DBEdit11, QStringLiteral("Moeda inválida!"), plat::MsgType::Warning);
    campo("DESCRICAO_INDICE").setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
}

// The newest entry, by ID, decides. An agent blocked and later released has a last entry other
// than "B" and passes, and one without history counts as not blocked.
bool TF_Cheque_Detalhe::Representante_Bloqueado(const plat::Value& agente) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT H.TIPO\n"
                       "  FROM TALDA_FIN.HIST_BLOQUEIO_REPRESENTANTE H\n"
                       " WHERE H.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                       " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC\n"
                       " LIMIT 1"));
    q.paramByName(QStringLiteral("REPRESENTANTE")).setValue(agente);
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
}

// Works like the agent's test, but the entry's date comes first and the ID just settles equal
// dates. An entry recorded later with an earlier date therefore does not override the latest one.
// With no client chosen the comparison with null finds no row, and the answer is false.
bool TF_Cheque_Detalhe::Cliente_Bloqueado() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT H.TIPO\n"
                       "  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                       " WHERE H.CODIGO_CLIENTE = :CLIENTE\n"
                       " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC\n"
                       " LIMIT 1"));
    q.paramByName(QStringLiteral("CLIENTE")).setValue(campo("CODIGO_CLIENTE").value());
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
}

// Fills a new instruction as soon as it is inserted, taking the cheque's key from the record on
// the form. USERNAME is set by hand because the join that normally supplies it has not run for
// this row. The date has its time set to midnight.
void TF_Cheque_Detalhe::insereInstrucao() {
    Q_Instrucao.fieldByName(QStringLiteral("ID_INSTRUCAO_CHEQUE"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("talda_fin.sq_instrucao_cheque")));
    Q_Instrucao.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setValue(campo("SEQUENCIAL_CHEQUE_PRE").value());
    Q_Instrucao.fieldByName(QStringLiteral("USUARIO")).setAsInteger(frame::CodigoUsuarioAtual());
    Q_Instrucao.fieldByName(QStringLiteral("USERNAME")).setAsString(frame::CurrentDbUser());
    Q_Instrucao.fieldByName(QStringLiteral("DATA"))
        .setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Brings the stored values of these columns into the open record after an instruction was added or
// deleted, so that a later save does not put old values back. The loop's names must match the
// columns selected.
void TF_Cheque_Detalhe::releCheque() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT VENCIMENTO, VALOR, VENCIMENTO_ORIGINAL, CODIGO_REPRESENTANTE, CODIGO_EMPRESA,\n"
        "       CODIGO_EMPRESA_LOCAL, DATA_BAIXA_PERDA\n"
        "  FROM TALDA_FIN.CHEQUE_PRE\n"
        " WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"));
    q.paramByName(QStringLiteral("CHEQUE")).setValue(campo("SEQUENCIAL_CHEQUE_PRE").value());
    q.open();
    // A cheque that has no stored row leaves the record untouched.
    if (q.isEmpty())
        return;
    // Fields can be set only while editing, so a record that was just being viewed is put into
    // edit here and stays so on return.
    if (!cheque().editing())
        cheque().edit();
    for (const char* c : {"VENCIMENTO", "VALOR", "VENCIMENTO_ORIGINAL", "CODIGO_REPRESENTANTE",
                          "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "DATA_BAIXA_PERDA"}) {
        const plat::Value v = q.fieldByName(QLatin1String(c)).value();
        // Compared as text and written only when different, so equal values do not count as
        // changes.
        if (campo(c).value().toString() != v.toString())
            campo(c).setValue(v);
    }
}

void TF_Cheque_Detalhe::B_AdicionaClick() {
    if (inserindo()) {
        // The cheque must be stored first, and only as the save button would.
        if (!gravaComCliente())
            return;
        // Saving ends the insert, so the record is put back into edit for the user to go on. From
        // here inserindo is false, and a second instruction goes straight to the form.
        cheque().edit();
        // The histories were loaded before the cheque was stored, so they are read again for its
        // key before the instruction is added.
        reabreHistoricos();
    }
    F_Cheque_Detalhe_Instrucao->NovoRegistro(Q_Instrucao);
    // Run on return from the instruction form whether or not something was added; equal values are
    // left alone.
    releCheque();
}

void TF_Cheque_Detalhe::B_ExcluiClick() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:INSTRUCAO) PERMISSAO FROM DUAL"));
    // Null when there is no current instruction. The permission query is then not run, permitido
    // stays false and the method ends with the same refusal.
    const plat::Field* codigo =
        Q_Instrucao.active() && !Q_Instrucao.isEmpty()
            ? &Q_Instrucao.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))
            : nullptr;
    bool permitido = false;
    if (codigo) {
        q.paramByName(QStringLiteral("INSTRUCAO")).setValue(codigo->value());
        q.open();
        // The right depends on the kind of instruction, so one user may delete some kinds and not
        // others. A result of 0 refuses.
        permitido = q.fieldByName(QStringLiteral("PERMISSAO")).asInteger() != 0;
    }
    if (!permitido) {
        plat::messageDlg(QStringLiteral("Operação não permitida! Usuário: \"") +
                             frame::CurrentDbUser() +
                             QStringLiteral("\", não tem permissão na instrução de cobrança.  "
                                            "Por favor, verifique!"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    F_Cheque_Detalhe_Instrucao->ExcluiRegistro(Q_Instrucao);
    releCheque();
}

}  // namespace settlement
