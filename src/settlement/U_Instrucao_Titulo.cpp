/*
 * Runs the screen that picks open receivable titles, gathers instructions for them in a list and
 * writes that list to the database in one insert. criaConsultas builds the SQL, FormShow resets
 * the screen, b_confirmarClick saves through gravaInstrucoes, and FormClose checks the total of a
 * full goods return. The devolucao flag selects the mode: standalone, with a transaction handled
 * here, or goods return, where the screen works inside the transaction of the
 * F_DevolucaoMercadoria wizard and reads its choices. Keys written during a return are kept in
 * gravadas_ so that FormClose can delete them.
 */
#include "settlement/U_Instrucao_Titulo.h"

#include <cmath>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_Instrucao_Titulo_Detalhe.h"
#include "settlement/U_Instrucao_Titulo_Interno.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace settlement {

using instrucao_interno::campoInstr;
using instrucao_interno::kNenhumInstr;
using instrucao_interno::listaNumerosInstr;
using instrucao_interno::moedaInstr;
using instrucao_interno::numeroInstr;

// Set by FormCreate. FormDestroy and the destructor clear it only while it still points to the
// form being destroyed, so another instance's pointer survives.
TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

const QString kFormatoValor = QStringLiteral(",0.00");

// The columns every title list of the screen shows, over the view T.
const char* const kColunasTitulo =
    "T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", %1 \"Especie\", %2 \"Favorecido\",\n"
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo "
    "Cliente\",\n"
    "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo "
    "Banco\",\n"
    "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n";

// A zero in either parameter switches off its test, which is how the Todas row of Q_Empresa, with
// code 0, lists titles of any company. The fragment is part of the WHERE, so further AND lines can
// be appended after it.
const char* const kEmpresaLocal =
    "   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
    "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local OR :codigo_empresa_local = 0)";

// Lists titles not yet settled, that is, with a null DATA_BAIXA. The LEFT JOIN keeps a title whose
// client row is missing and leaves its Favorecido null. The two-argument arg call fills %1 and %2
// in one pass, so a percent sign inside an inserted text is not expanded again.
QString textoTitulo() {
    return QStringLiteral("SELECT /*PRG# 2360*/ ") +
           QString::fromUtf8(kColunasTitulo)
               .arg(QStringLiteral("T.CODIGO_ESPECIE"),
                    QStringLiteral("SUBSTR(C.RAZAO_SOCIAL, 1, 40)")) +
           QStringLiteral(
               "  FROM TALDA_FIN.V_TITULO_RECEBER T\n"
               "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
               " WHERE T.DATA_BAIXA IS NULL\n") +
           QString::fromUtf8(kEmpresaLocal);
}

// Lists open titles whose order is in a ROMANEIO with DATA_BAIXA filled, limited to species with
// REMESSA_BANCARIA = 1 and collection type CO. DISTINCT is needed because the joins repeat a title
// for each matching ITEM_ROMANEIO row. The NOT EXISTS drops a title once it has an instruction
// whose type has GERA_REMESSA = 1; instructions of other types do not remove it.
QString textoPastasFechadas() {
    return QStringLiteral("SELECT DISTINCT /*PRG# 2360*/ ") +
           QString::fromUtf8(kColunasTitulo)
               .arg(QStringLiteral("E.CODIGO_ESPECIE"),
                    QStringLiteral(
                        "SUBSTR(TALDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), "
                        "1, 40)")) +
           QStringLiteral(
               "  FROM TALDA_FIN.TITULO_RECEBER T\n"
               "  JOIN TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
               "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
               "  JOIN TALDA_VEN.ROMANEIO RO\n"
               "    ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO AND RO.DATA_BAIXA IS NOT "
               "NULL\n"
               "  JOIN TALDA_FIN.ESPECIE_TITULO E\n"
               "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND "
               "E.REMESSA_BANCARIA = 1\n"
               "  JOIN TALDA_FIN.ESPECIE_COBRANCA EC\n"
               "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO'\n"
               " WHERE T.DATA_BAIXA IS NULL\n") +
           QString::fromUtf8(kEmpresaLocal) +
           QStringLiteral(
               "\n   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.INSTRUCAO_TITULO IT\n"
               "                     JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC\n"
               "                       ON IC.CODIGO_INSTRUCAO_COBRANCA = "
               "IT.CODIGO_INSTRUCAO_COBRANCA\n"
               "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER\n"
               "                      AND IC.GERA_REMESSA = 1)");
}

// The query comes back closed and with its parameters unset, and the caller owns it.
std::unique_ptr<plat::Query> consulta(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

// A PostgreSQL array literal of texts (bound as one parameter, never pasted).
QString listaTextos(const QStringList& valores, const std::vector<bool>& nulos) {
    // Values and null flags run in parallel, so nulos needs an entry for every value. A flagged
    // entry is written as a bare NULL and its text is ignored: the texts a and b with the second
    // one flagged give {"a",NULL}.
    QString s = QStringLiteral("{");
    for (int i = 0; i < valores.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        if (nulos[size_t(i)]) {
            s += QStringLiteral("NULL");
            continue;
        }
        QString v = valores[i];
        // Backslashes are doubled before quotes are escaped. In the other order the backslash
        // added in front of a quote would itself be doubled, and the quote would end the element
        // early.
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        s += QLatin1Char('"') + v + QLatin1Char('"');
    }
    return s + QLatin1Char('}');
}

}  // namespace

// ------------------------------------------------------------------ helpers

Comparacao Predicado(const QString& operador, const QString& valor, const QString& parametro) {
    // The result has two parts: the SQL that follows the column name and the value to bind to its
    // parameter. Contendo with the value 12 and the parameter p gives LIKE :p and %12%. An empty
    // value in the three LIKE cases leaves wildcards alone, which match any text that is not null.
    const QString v = valor.trimmed();
    const QString p = QLatin1Char(':') + parametro + QLatin1Char(' ');
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + p, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + p, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + p, QLatin1Char('%') + v};
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    // The operator becomes part of the SQL text instead of being bound, so only the six listed
    // ones are let through; anything else is treated as an equals sign.
    const QString op = comparacoes.contains(operador) ? operador : QStringLiteral("=");
    return {op + QLatin1Char(' ') + p, v};
}

// Cuts the fraction to whole cents and lets the next digit decide, but only for values of zero or
// more. 12.345 gives 34.5001, so 34 cents and digit 5, which makes 12.35, while 12.344 has digit 4
// and stays 12.34. Negative values are just cut: -12.345 gives -12.34.
plat::Currency Truncar(double valor) {
    const double inteira = std::trunc(valor);
    // The small addend makes up for binary fractions that fall just short. Without it -0.29 would
    // become 28.999... and be cut to 28 cents instead of 29.
    const double a = std::fabs(valor - inteira) * 100 + 0.0001;
    qint64 centavos = qint64(a);
    const int digito = int((a - double(centavos)) * 10);
    if (valor >= 0 && digito >= 5)
        ++centavos;
    // Summing in cents lets a rounded fraction carry into the whole part: 12.999 gives 100 cents,
    // and 1200 + 100 is 13.00. The sign is taken from valor because the whole part of -0.50 is
    // zero and cannot supply it.
    const qint64 total = qint64(inteira) * 100 + (valor < 0 ? -centavos : centavos);
    // The factor is the number of raw Currency units in one cent, so the result is built from
    // integers without another floating-point step.
    return plat::Currency::fromRaw(total * (plat::Currency::kScale / 100));
}

void TContaCorrente::carregaDados(double chave) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ C.NUMERO_CONTA, C.NOME, A.CODIGO_BANCO, B.NOME NOMEBANCO,\n"
        "       A.CODIGO_AGENCIA, A.NOME NOMEAGENCIA, C.SEQUENCIAL_CONTA_CORRENTE\n"
        "  FROM TALDA_fin.conta_corrente C\n"
        "  JOIN TALDA_fin.agencia A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN TALDA_fin.banco B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :sequencialContaCorrente"));
    // The key arrives as a double and loses any fraction here.
    q.paramByName(QStringLiteral("sequencialContaCorrente")).setAsInteger(qint64(chave));
    q.open();
    // No row comes back for an unknown key, nor for an account whose agency or bank is missing,
    // since both joins are inner. The fields are then cleared so that a previously loaded account
    // does not linger.
    if (q.isEmpty()) {
        limpaDados();
        return;
    }
    auto texto = [&q](const char* c) { return q.fieldByName(QLatin1String(c)).asString(); };
    sequencialContaCorrente = q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
    // The account number is read as text and parsed; a text that is not a number gives 0.
    numeroConta = plat::fmt::strToFloat(texto("NUMERO_CONTA")).value_or(0);
    codigoBanco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat();
    descricaoConta = texto("NOME");
    nomeBanco = texto("NOMEBANCO");
    codigoAgencia = texto("CODIGO_AGENCIA");
    nomeAgencia = texto("NOMEAGENCIA");
}

void TContaCorrente::limpaDados() {
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// ------------------------------------------------------------------ creation

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner) : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setCaption(QStringLiteral("Instruções"));
    criaConsultas();
    criaTela();
    resize(980, 680);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
}

void TF_Instrucao_Titulo::criaConsultas() {
    Q_Titulo = consulta(QStringLiteral("Q_Titulo"), textoTitulo());
    // Runs at every open, so the formats are applied again after the SQL text changes, and
    // b_adiciona follows whether the list has rows. The findField test tolerates a text that lacks
    // one of these columns.
    Q_Titulo->afterOpen = [this](plat::DataSet& ds) {
        for (const char* c : {"Valor", "VALOR_ABERTO", "ABATIMENTO"})
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->setDisplayFormat(kFormatoValor);
        b_adiciona->setEnabled(!ds.isEmpty());
    };
    DS_Titulo = std::make_unique<plat::DataSource>(Q_Titulo.get());
    // This query and the next add one more AND to the shared text, which works because that text
    // ends inside its WHERE. BETWEEN includes both limits.
    Q_Titulo_Vencimento = consulta(
        QStringLiteral("Q_Titulo_Vencimento"),
        textoTitulo() + QStringLiteral("\n   AND T.data_vencimento BETWEEN :data_inicial AND "
                                       ":data_final"));
    Q_Titulo_Emissao = consulta(
        QStringLiteral("Q_Titulo_Emissao"),
        textoTitulo() +
            QStringLiteral("\n   AND T.data_emissao BETWEEN :data_inicial AND :data_final"));
    Q_PastasFechadas = consulta(QStringLiteral("Q_PastasFechadas"), textoPastasFechadas());
    Q_Auxiliar = consulta(QStringLiteral("Q_Auxiliar"), QString());

    // The select reads no business table. Its CASTs fix the name, type and width of the columns of
    // the instruction list, and gravaInstrucoes looks the columns up by these names, so a renamed
    // column has to change in both places.
    Q_Instrucao = consulta(
        QStringLiteral("Q_Instrucao"),
        QStringLiteral(
            "SELECT /*PRG# 2360*/ CAST(0 AS numeric(12)) SEQUENCIAL_TITULO_RECEBER,\n"
            "       CAST('' AS varchar(30)) NUMERO_TITULO, CAST('' AS varchar(30)) "
            "NUMERO_TITULO_BANCO,\n"
            "       CAST(NULL AS timestamp(0)) DATA_VENCIMENTO, CAST(0 AS numeric(15,2)) VALOR,\n"
            "       CAST('' AS varchar(40)) FAVORECIDO, CAST(0 AS numeric(5)) "
            "CODIGO_INSTRUCAO_COBRANCA,\n"
            "       CAST(NULL AS timestamp(0)) DATA, CAST('' AS varchar(30)) USUARIO,\n"
            "       CAST('' AS varchar(30)) COMPLEMENTO, CAST('' AS varchar(40)) "
            "DESCRICAO_INSTRUCAO,\n"
            "       CAST(0 AS numeric(10)) ID_ESPECIE_COBRANCA, CAST('' AS varchar(1024)) "
            "OBSERVACAO,\n"
            "       CAST(0 AS numeric(10)) SEQUENCIAL_CONTA_CORRENTE\n"
            "  FROM DUAL"));
    // Edits to the list stay in memory; on confirmation gravaInstrucoes reads the rows and sends
    // them with its own insert.
    Q_Instrucao->setCachedUpdates(true);
    Q_Instrucao->setUpdateObject(&Upd_Instrucao);
    Q_Instrucao->afterOpen = [](plat::DataSet& ds) {
        if (plat::Field* f = ds.findField(QStringLiteral("VALOR")))
            f->setDisplayFormat(kFormatoValor);
    };
    DS_Instrucao = std::make_unique<plat::DataSource>(Q_Instrucao.get());

    // Code 0 is added as a choice for all companies and matches the zero test in kEmpresaLocal.
    // The other rows are limited to companies the user has permission for. Codes below 10 get a
    // leading zero, so company 7 shows as (07) and sorts before (12) although the order is by
    // text.
    Q_Empresa = consulta(
        QStringLiteral("Q_Empresa"),
        QStringLiteral(
            "SELECT /*PRG# 2360*/ CAST(0 AS integer) CODIGO_EMPRESA, '<Todas>' DESCRICAO FROM "
            "DUAL\n"
            "UNION ALL\n"
            "SELECT CAST(E.CODIGO_EMPRESA AS integer),\n"
            "       '(' || CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' ELSE '' END ||\n"
            "       CAST(E.CODIGO_EMPRESA AS varchar) || ') ' || E.RAZAO_SOCIAL\n"
            "  FROM TALDA_FIS.EMPRESA E WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
            " ORDER BY 2"));
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());

    Q_Parametro = consulta(QStringLiteral("Q_Parametro"),
                           QStringLiteral("SELECT /*PRG# 2360*/ P.CODIGO_INSTRUCAO_COBRANCA\n"
                                          "  FROM TALDA_FIN.PARAMETROS P\n"
                                          " WHERE P.CODIGO_EMPRESA = :empresa"));
    // One row of instruction codes for goods returns. Edit_EspecieExit picks one of the eight
    // columns to suggest an instruction, and FormClose uses codigo_instrucao_integral for its
    // check.
    Q_Parametros_Financeiro = consulta(
        QStringLiteral("Q_Parametros_Financeiro"),
        QStringLiteral("SELECT /*PRG# 2360*/ P.codigo_instrucao_parcial, "
                       "P.codigo_instrucao_integral,\n"
                       "       P.instrucao_parcial_deposito, P.instrucao_integral_deposito,\n"
                       "       P.classificacao_sem_envio, P.classificacao_com_envio,\n"
                       "       P.devolucao_outra_venda_c_envio, P.devolucao_outra_venda_s_envio\n"
                       "  FROM TALDA_FIN.PARAMETROS P\n"
                       " WHERE P.CODIGO_EMPRESA = :empresa"));
    // Complements are pt-BR numbers ("1234,56"); anything else counts 0.
    Q_VerificaInstrucao = consulta(
        QStringLiteral("Q_VerificaInstrucao"),
        QStringLiteral(
            "SELECT /*PRG# 2360*/ NVL(SUM(CASE WHEN I.COMPLEMENTO ~ '^-?[0-9.]*,?[0-9]+$'\n"
            "           THEN CAST(REPLACE(REPLACE(I.COMPLEMENTO, '.', ''), ',', '.') AS numeric)\n"
            "           ELSE 0 END), 0) VALOR\n"
            "  FROM TALDA_FIN.INSTRUCAO_TITULO I\n"
            " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo_instrucao_cobranca\n"
            "   AND I.SEQUENCIAL_TITULO_RECEBER IN\n"
            "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
            "TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "         WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido)"));
    // Gives no row for a settled title, in which case alteraEspecie leaves the title as it is.
    Q_Titulo_Altera =
        consulta(QStringLiteral("Q_Titulo_Altera"),
                 QStringLiteral("SELECT /*PRG# 2360*/ T.ORIGEM, T.CODIGO_BANCO\n"
                                "  FROM TALDA_FIN.V_TITULO_RECEBER T\n"
                                " WHERE T.DATA_BAIXA IS NULL\n"
                                "   AND T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    // Fine and daily interest from the species' rates, computed exactly by
    // the server: 'METODO_C' keeps the interest rate and makes the fine a
    // share of the value; otherwise the reverse.
    Q_Atualiza_Titulo = consulta(
        QStringLiteral("Q_Atualiza_Titulo"),
        QStringLiteral("UPDATE /*PRG# 2360*/ TALDA_fin.titulo_receber T\n"
                       "   SET multa = CASE WHEN :calculo_multa = 'METODO_C'\n"
                       "                    THEN T.VALOR * E.MULTA / 100 ELSE E.MULTA END,\n"
                       "       mora_diaria = CASE WHEN :calculo_mora = 'METODO_C'\n"
                       "                          THEN E.PERCENTUAL_MORA_DIARIA\n"
                       "                          ELSE T.VALOR * E.PERCENTUAL_MORA_DIARIA / 100 "
                       "END\n"
                       "  FROM TALDA_fin.especie_cobranca E\n"
                       " WHERE E.ID_ESPECIE_COBRANCA = :id_especie_cobranca\n"
                       "   AND T.sequencial_titulo_receber = :sequencial_titulo_receber"));
}

void TF_Instrucao_Titulo::FormCreate() {
    TF_Single_Form::FormCreate();
    // sql_titulo keeps the base text as criaConsultas built it. Wrapping it in an outer select
    // lets a filter name output columns such as Favorecido, which a WHERE at the inner level could
    // not refer to.
    sql_titulo = Q_Titulo->sql().text();
    sql_pesquisa = QStringLiteral("SELECT * FROM (") + sql_titulo + QStringLiteral(") X");
    F_Instrucao_Titulo = this;
    // The detail form is created once with this screen and lives until FormDestroy releases it.
    detalhe_ = plat::Form::create<TF_Instrucao_Titulo_Detalhe>(this);
    F_Instrucao_Titulo_Detalhe = detalhe_;
    Q_Empresa->open();
    // Selects the row for all companies; Q_Empresa is opened first so that the key has a row to
    // match.
    DBLookupComboBox1->setKeyValue(plat::Value(0));
    contaCorrenteSelecionada = std::make_unique<TContaCorrente>();
}

void TF_Instrucao_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    sql_inclusao.clear();
    filtro_inclusao.clear();
    pnlContaCorrente->setVisible(false);
    frame::ClearInList(0);
    // List 5 is where gravaInstrucoes records the titles instructed in a return, so entries from
    // an earlier showing must not stay in it.
    frame::ClearInList(5);
    if (!devolucao)
        Lb_Instrucao->setCaption(kNenhumInstr);
    Lb_Especie->setCaption(kNenhumInstr);
    // In a return, whatever text Q_Titulo holds at this moment is kept as sql_devolucao, so it has
    // to be in place before the form is shown. Standalone, Montar_SQL_Titulo is called instead.
    if (devolucao)
        sql_devolucao = Q_Titulo->sql().text();
    else
        Montar_SQL_Titulo();
    ComboBox1->setItems(QStringList());
    // The search columns come from the open result, so the box stays empty while the query is
    // closed.
    if (Q_Titulo->active()) {
        QStringList campos;
        for (int i = 0; i < Q_Titulo->fieldCount(); ++i)
            campos << Q_Titulo->field(i).fieldName();
        ComboBox1->setItems(campos);
        // With the base text, positions 0 to 3 are Chave, Numero, Codigo Empresa and Especie, so
        // index 4 preselects Favorecido. A result with fewer than five columns falls back to the
        // first.
        ComboBox1->setItemIndex(campos.size() > 4 ? 4 : 0);
    }
    ComboBox2->setItemIndex(0);
    abreInstrucaoVazia();
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    const qint64 empresa = frame::CurrentCompany().toInt();
    Q_Parametro->close();
    Q_Parametro->paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
    Q_Parametro->open();
    // Opened only for a return, because FormClose and Edit_EspecieExit read it only after checking
    // devolucao.
    if (devolucao) {
        Q_Parametros_Financeiro->close();
        Q_Parametros_Financeiro->paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
        Q_Parametros_Financeiro->open();
    }
}

void TF_Instrucao_Titulo::FormDestroy() {
    TF_Single_Form::FormDestroy();
    if (detalhe_)
        detalhe_->release();
    contaCorrenteSelecionada.reset();
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
}

// ------------------------------------------------------------------ confirmation

void TF_Instrucao_Titulo::gravaInstrucoes() {
    // Sends the whole list as one INSERT. The columns become array parameters that UNNEST turns
    // back into rows, so the arrays must have the same length and order. The caller has to make
    // sure the list has rows and, outside a return, to handle the transaction.
    plat::Query& l = *Q_Instrucao;
    const int n = l.recordCount();
    // Positions are resolved once here, since valueAt addresses a cell by row and column index.
    auto coluna = [&l](const char* nome) { return l.fieldByName(QLatin1String(nome)).index(); };
    const int cTitulo = coluna("SEQUENCIAL_TITULO_RECEBER"),
              cCodigo = coluna("CODIGO_INSTRUCAO_COBRANCA"), cData = coluna("DATA"),
              cComplemento = coluna("COMPLEMENTO"), cObservacao = coluna("OBSERVACAO"),
              cConta = coluna("SEQUENCIAL_CONTA_CORRENTE"),
              cEspecie = coluna("ID_ESPECIE_COBRANCA");
    QStringList titulos, codigos, datas, complementos, observacoes, contas;
    std::vector<bool> nulosData, nulosComplemento, nulosObservacao, nulosConta;
    auto texto = [](const plat::Value& v, QStringList& lista, std::vector<bool>& nulos) {
        const QString s = v.isNull() ? QString() : v.toString();
        lista << s;
        nulos.push_back(s.isEmpty());  // Oracle's rule: an empty text is null
    };
    for (int r = 0; r < n; ++r) {
        titulos << QString::number(l.valueAt(r, cTitulo).toInt());
        codigos << QString::number(l.valueAt(r, cCodigo).toInt());
        // The date travels as year-month-day text, which PostgreSQL reads the same way under any
        // DateStyle. The time of day is dropped.
        const plat::Value d = l.valueAt(r, cData);
        datas << (d.isNull() ? QString()
                             : d.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        nulosData.push_back(d.isNull());
        texto(l.valueAt(r, cComplemento), complementos, nulosComplemento);
        texto(l.valueAt(r, cObservacao), observacoes, nulosObservacao);
        const plat::Value c = l.valueAt(r, cConta);
        // Account 0 means none was chosen. It is flagged as null, so the 0 put into the text list
        // is ignored and NULL is stored.
        const qint64 conta = c.isNull() ? 0 : c.toInt();
        contas << QString::number(conta);
        nulosConta.push_back(conta == 0);
    }
    const std::vector<bool> semNulos(size_t(n), false);
    // WITH ORDINALITY numbers the array entries, and ordering by ORDEM feeds the insert in the
    // order of the list on screen. RETURNING hands back each new key with its title, which the
    // return branch below needs.
    plat::Query ins;
    ins.sql().setText(QStringLiteral(
        "WITH D AS (SELECT * FROM UNNEST(CAST(:titulos AS numeric[]), CAST(:codigos AS "
        "numeric[]),\n"
        "                                CAST(:datas AS timestamp[]), CAST(:complementos AS "
        "varchar[]),\n"
        "                                CAST(:observacoes AS varchar[]), CAST(:contas AS "
        "numeric[]))\n"
        "                 WITH ORDINALITY AS D(TITULO, CODIGO, DATA, COMPLEMENTO, OBSERVACAO, "
        "CONTA, ORDEM))\n"
        "INSERT INTO TALDA_FIN.Instrucao_Titulo /*PRG# 2360*/\n"
        "  (sequencial_instrucao_receber, codigo_instrucao_cobranca, sequencial_titulo_receber,\n"
        "   data, usuario, complemento, observacao, seq_conta_corrente)\n"
        "SELECT nextval('talda_fin.sq_instrucao_titulo'), D.CODIGO, D.TITULO, TRUNC(D.DATA),\n"
        "       :uid, D.COMPLEMENTO, D.OBSERVACAO, D.CONTA\n"
        "  FROM D ORDER BY D.ORDEM\n"
        "RETURNING sequencial_instrucao_receber, sequencial_titulo_receber"));
    ins.paramByName(QStringLiteral("titulos")).setAsString(listaTextos(titulos, semNulos));
    ins.paramByName(QStringLiteral("codigos")).setAsString(listaTextos(codigos, semNulos));
    ins.paramByName(QStringLiteral("datas")).setAsString(listaTextos(datas, nulosData));
    ins.paramByName(QStringLiteral("complementos"))
        .setAsString(listaTextos(complementos, nulosComplemento));
    ins.paramByName(QStringLiteral("observacoes"))
        .setAsString(listaTextos(observacoes, nulosObservacao));
    ins.paramByName(QStringLiteral("contas")).setAsString(listaTextos(contas, nulosConta));
    ins.paramByName(QStringLiteral("uid")).setAsInteger(frame::CodigoUsuarioAtual());
    // The statement is opened rather than executed because RETURNING produces rows; fetchAll
    // brings them in before recordCount is used as a loop limit.
    ins.open();
    ins.fetchAll();

    // A return links the new instructions to the return, records their titles and stops here. The
    // species update at the end belongs to standalone mode only.
    if (devolucao) {
        QList<qint64> chaves, instruidos;
        for (int r = 0; r < ins.recordCount(); ++r) {
            chaves << ins.valueAt(r, 0).toInt();
            instruidos << ins.valueAt(r, 1).toInt();
        }
        const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
        // COUNT around the function makes the server call relaciona_instrucao for the new keys
        // while sending back a single row. Without a wizard the return id is passed as 0.
        plat::Query rel;
        rel.sql().setText(QStringLiteral(
            "SELECT COUNT(pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, "
            "K))\n"
            "  FROM UNNEST(CAST(:sequencial_instrucao_receber AS numeric[])) K"));
        rel.paramByName(QStringLiteral("id_devolucao_pedido"))
            .setAsInteger(c ? qint64(c->id_devolucao_pedido) : 0);
        rel.paramByName(QStringLiteral("sequencial_instrucao_receber"))
            .setAsString(listaNumerosInstr(chaves));
        rel.open();
        // Records the instructed titles under list 5. FormClose takes them out again if the user
        // rejects the total.
        plat::Query lista;
        lista.sql().setText(
            QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN (CHAVE, NUMERO)\n"
                           "SELECT 5, K FROM UNNEST(CAST(:titulos AS numeric[])) K"));
        lista.paramByName(QStringLiteral("titulos")).setAsString(listaNumerosInstr(instruidos));
        lista.execSql();
        // Keys are appended, not replaced, so several confirmations in a row can still be undone
        // together.
        gravadas_ << chaves;
        return;
    }
    // Runs after the insert and inside the same transaction, so an update that throws also undoes
    // the instructions. Rows whose species is null or 0 are skipped.
    for (int r = 0; r < n; ++r) {
        const plat::Value e = l.valueAt(r, cEspecie);
        if (!e.isNull() && e.toInt() != 0)
            alteraEspecie(l.valueAt(r, cTitulo).toInt(), e.toInt());
    }
}

void TF_Instrucao_Titulo::alteraEspecie(qint64 titulo, qint64 especie) {
    // Recomputes the fine and daily interest of one title from the rates of the given species. A
    // species that does not exist or a title already settled ends the method without a change or a
    // message.
    plat::Query e;
    e.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ tipo, codigo_banco, percentual_mora_diaria, multa\n"
        "  FROM TALDA_fin.especie_cobranca WHERE id_especie_cobranca = :id_especie_cobranca"));
    e.paramByName(QStringLiteral("id_especie_cobranca")).setAsInteger(especie);
    e.open();
    if (e.isEmpty())
        return;
    plat::Query& t = *Q_Titulo_Altera;
    t.close();
    t.paramByName(QStringLiteral("sequencial_titulo_receber")).setAsInteger(titulo);
    t.open();
    if (t.isEmpty())
        return;
    const plat::Field& bancoTitulo = t.fieldByName(QStringLiteral("CODIGO_BANCO"));
    const plat::Field& bancoEspecie = e.fieldByName(QStringLiteral("codigo_banco"));
    // A bank missing on either side counts as different. Title bank 10 goes on with species bank
    // 20 or with none, but stops with species bank 10.
    const bool outroBanco = bancoTitulo.isNull() || bancoEspecie.isNull() ||
                            bancoTitulo.asInteger() != bancoEspecie.asInteger();
    // The update needs three things together: a title of ORIGEM D, a species of type CO and a
    // different bank.
    if (t.fieldByName(QStringLiteral("ORIGEM")).asString() != QLatin1String("D") ||
        e.fieldByName(QStringLiteral("tipo")).asString() != QLatin1String("CO") || !outroBanco)
        return;
    // A setting that is null or cannot be read yields a text other than METODO_C, so the ELSE
    // branches of the update apply instead of the confirmation failing. Upper-casing makes the
    // comparison ignore case.
    auto metodo = [](const char* coluna) {
        try {
            const plat::Value v = frame::ConfigValue(QLatin1String(coluna));
            return v.isNull() ? QString() : v.toString().toUpper();
        } catch (const std::exception&) {
            return QString();
        }
    };
    // With a title value of 1000, MULTA 2 and PERCENTUAL_MORA_DIARIA 0.1, METODO_C in both
    // settings stores a fine of 20 and interest of 0.1; any other setting stores 2 and 1. The
    // settings are read separately, so the two rules can be mixed.
    plat::Query& u = *Q_Atualiza_Titulo;
    u.paramByName(QStringLiteral("calculo_multa")).setAsString(metodo("CALCULO_MULTA"));
    u.paramByName(QStringLiteral("calculo_mora")).setAsString(metodo("CALCULO_MORA"));
    u.paramByName(QStringLiteral("id_especie_cobranca")).setAsInteger(especie);
    u.paramByName(QStringLiteral("sequencial_titulo_receber")).setAsInteger(titulo);
    u.execSql();
}

void TF_Instrucao_Titulo::b_confirmarClick() {
    plat::Query& l = *Q_Instrucao;
    // With nothing in the list, the click ends before a transaction is started.
    if (!l.active() || l.isEmpty())
        return;
    plat::Database& db = l.database();
    // A goods return's transaction belongs to the wizard: nothing is
    // started, committed or rolled back here.
    if (!devolucao && !db.inTransaction())
        db.startTransaction();
    // Standalone, a transaction that was already open is joined, and the commit below ends it
    // along with whatever else it holds.
    try {
        gravaInstrucoes();
        if (!devolucao && db.inTransaction())
            db.commit();
    } catch (...) {
        // The list is emptied only after a successful save, so after a failure its rows are still
        // there to be confirmed again. In a return the exception passes on with the transaction
        // untouched, leaving the decision to the wizard.
        if (!devolucao && db.inTransaction())
            db.rollback();
        throw;
    }
    Atualiza_Dados();
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
    if (devolucao) {
        // The flag is set before the rebuild so that it is already in force when Montar_SQL_Titulo
        // runs.
        excluiDevolvidos_ = true;
        Montar_SQL_Titulo();
    } else {
        Edit_Instrucao->setFocus();
    }
    frame::informa(QStringLiteral("Operação confirmada !"));
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
    abreInstrucaoVazia();
    // In a return the instruction code stays in its box for the next titles, although its
    // description is blanked with the rest.
    if (!devolucao)
        Edit_Instrucao->clear();
    Edit_Especie->clear();
    Lb_Instrucao->setCaption(QString());
    Lb_Especie->setCaption(QString());
    limpaConta();
    EdtEmpresaLocal->clear();
    lblDescricaoEmpresaLocal->setCaption(QString());
    pnlContaCorrente->setVisible(false);
    atualizaBotoes();
}

// Outside a return the form closes without further checks. In a return it compares the
// instructions written with the value returned and, if they differ, lets the user undo them and
// stay.
void TF_Instrucao_Titulo::FormClose(plat::CloseAction& action) {
    TF_Single_Form::FormClose(action);
    const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
    if (!devolucao || !c)
        return;
    const int tipo = c->RG_TipoDevolucao->itemIndex();
    // The check covers only a full return, RG_Extensao index 1, of type 0 or 1, with
    // pedido_plataforma 0 and a COMPOSICAO other than O. Other combinations close without a
    // question.
    if (c->pedido_plataforma != 0 || (tipo != 0 && tipo != 1) || c->RG_Extensao->itemIndex() != 1 ||
        campoInstr(c->Q_Representante.get(), "COMPOSICAO").toString() == QLatin1String("O"))
        return;
    // The server adds up the complements of the order's titles for this instruction code. The rows
    // just written are counted although they are not yet committed, because the wizard's
    // transaction is still open.
    plat::Query& v = *Q_VerificaInstrucao;
    v.close();
    v.paramByName(QStringLiteral("codigo_instrucao_cobranca"))
        .setValue(campoInstr(Q_Parametros_Financeiro.get(), "codigo_instrucao_integral"));
    v.paramByName(QStringLiteral("sequencial_pedido")).setAsInteger(qint64(c->sequencial_pedido));
    v.open();
    const plat::Currency soma = moedaInstr(v.field(0).value());
    const plat::Currency desconto =
        moedaInstr(campoInstr(c->Q_WorkItemPedido.get(), "TOTAL_DESCONTO"));
    v.close();
    // Currency is a fixed-point amount, so the comparison is exact and a difference of one cent is
    // enough to raise the question.
    if (soma == desconto)
        return;
    const QString formato = QStringLiteral("###,###,##0.00");
    const int resposta = plat::messageDlg(
        QStringLiteral("Valor da Instrução (R$ ") + plat::fmt::formatFloat(formato, soma) +
            QStringLiteral(") não confere com o Valor Total da Devolução (R$ ") +
            plat::fmt::formatFloat(formato, desconto) + QStringLiteral("). Deseja Continuar!"),
        plat::MsgType::Information, plat::Btn::YesNo);
    // Only an explicit No undoes the instructions; any other answer lets the form close with the
    // difference.
    if (resposta != plat::mrNo)
        return;
    // Only what this showing wrote goes; earlier returns of the order keep theirs.
    plat::Query d;
    // One statement does both deletes: the inner one removes the instructions and returns their
    // titles, and the outer one takes those titles out of list 5. Nothing is committed here,
    // because the transaction is the wizard's.
    d.sql().setText(
        QStringLiteral("WITH D AS (DELETE FROM TALDA_FIN.INSTRUCAO_TITULO /*PRG# 2360*/\n"
                       "            WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN\n"
                       "                  (SELECT K FROM UNNEST(CAST(:chaves AS numeric[])) K)\n"
                       "           RETURNING SEQUENCIAL_TITULO_RECEBER)\n"
                       "DELETE FROM TALDA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO IN (SELECT "
                       "SEQUENCIAL_TITULO_RECEBER FROM D)"));
    d.paramByName(QStringLiteral("chaves")).setAsString(listaNumerosInstr(gravadas_));
    d.execSql();
    // The keys are forgotten once deleted, so a second refusal acts only on instructions written
    // after this one.
    gravadas_.clear();
    Montar_SQL_Titulo();
    // Cancels the close, so the user can enter the instructions again from the rebuilt list.
    action = plat::CloseAction::None;
}

// ------------------------------------------------------------------ goods returns

// The amount a goods return gives as the complement of the title's row.
plat::Value TF_Instrucao_Titulo::complementoDevolucao(int linha) const {
    // The cases are tested in order and the first match wins: COMPOSICAO O, then pedido_plataforma
    // 1, then a full return or type 3 or 6, and last the general total. Without a wizard the
    // result is a null value.
    const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
    if (!c)
        return {};
    const plat::Query& t = *Q_Titulo;
    // A column missing from the current title list counts as zero instead of raising an error.
    auto doTitulo = [&](const char* nome) {
        const plat::Field* f = t.findField(QLatin1String(nome));
        return f ? moedaInstr(t.valueAt(linha, f->index())) : plat::Currency();
    };
    auto total = [&](const char* nome) {
        return moedaInstr(campoInstr(c->Q_WorkItemPedido.get(), nome));
    };
    auto numero = [](plat::Currency v) { return plat::fmt::floatToStr(v.toDouble()); };
    // Goes through Truncar, so a positive DESCONTO_SOBREPRECO with more than two decimals is
    // rounded to the cent, half a cent going up.
    if (campoInstr(c->Q_Representante.get(), "COMPOSICAO").toString() == QLatin1String("O"))
        return numero(Truncar(total("DESCONTO_SOBREPRECO").toDouble()));
    if (c->pedido_plataforma == 1) {
        const plat::Currency valor = doTitulo("Valor"), abatimento = doTitulo("ABATIMENTO");
        const plat::Currency desconto = total("TOTAL_DESCONTO");
        // The discount may not exceed what the rebate leaves of the title. With a value of 100 and
        // a rebate of 30, a discount of 80 is limited to 70, while a discount of 50 is used whole.
        return numero(valor < abatimento + desconto ? valor - abatimento : desconto);
    }
    const int tipo = c->RG_TipoDevolucao->itemIndex();
    const bool integral = c->RG_Extensao->itemIndex() == 1;
    if (integral || tipo == 3 || tipo == 6) {
        // The ICMS ST is added to the discount, and the sum is limited by the title's open amount.
        // 90 plus 15 makes 105: an open amount of 200 gives 105 with two decimals, an open amount
        // of 100 gives 100.
        const plat::Currency x = total("TOTAL_DESCONTO_2") + total("TOTAL_VALOR_ICMS_ST");
        const plat::Currency aberto = doTitulo("VALOR_ABERTO");
        // Two decimals without thousands separators: the complement must
        // read back as a number.
        return aberto >= x ? plat::fmt::formatFloat(QStringLiteral("0.00"), x) : numero(aberto);
    }
    // A partial return of the remaining types uses the general total without comparing it with the
    // title.
    return numero(total("TOTAL_GERAL"));
}

void TF_Instrucao_Titulo::Edit_EspecieExit() {
    const QString codigo = Edit_Especie->text().trimmed();
    // An empty species is refused with a warning, and the focus goes back to the field.
    if (codigo.isEmpty()) {
        frame::aviso(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"));
        Edit_Especie->setFocus();
        frame::aborta();
    }
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ E.descricao, E.tipo, E.cobranca_eletronica\n"
                       "  FROM TALDA_FIN.Especie_Cobranca E WHERE E.id_especie_cobranca = :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(numeroInstr(codigo));
    q.open();
    // The account panel is hidden first and shown again only for a species of type CO, so an
    // unknown code leaves it hidden and the description blank.
    pnlContaCorrente->setVisible(false);
    const bool existe = !q.isEmpty();
    Lb_Especie->setCaption(existe ? q.fieldByName(QStringLiteral("descricao")).asString()
                                  : QString());
    if (existe && q.fieldByName(QStringLiteral("tipo")).asString() == QLatin1String("CO"))
        pnlContaCorrente->setVisible(true);
    if (!devolucao || !existe)
        return;

    const returns::TF_DevolucaoMercadoria* c = returns::F_DevolucaoMercadoria;
    if (!c)
        return;
    const bool eletronica = campoInstr(&q, "cobranca_eletronica").toInt() == 1;
    const int tipo = c->RG_TipoDevolucao->itemIndex();
    const int extensao = c->RG_Extensao->itemIndex();
    // The column depends on the return type, its extent and whether the species is collected
    // electronically. Type 1 with extent 0 and a species that is not electronic gives
    // instrucao_parcial_deposito.
    const char* coluna = nullptr;
    // Tested before the extent, so a type 0 return with CheckBox1 checked takes a classification
    // code whether it is partial or full.
    if ((tipo == 0 && c->CheckBox1->isChecked()) || tipo == 6)
        coluna = eletronica ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO";
    else if ((tipo == 0 || tipo == 1) && extensao == 0)
        coluna = eletronica ? "codigo_instrucao_parcial" : "instrucao_parcial_deposito";
    else if ((tipo == 0 || tipo == 1) && extensao == 1)
        coluna = eletronica ? "codigo_instrucao_integral" : "instrucao_integral_deposito";
    // Type 8 matches none of the branches above and ignores the extent.
    if (tipo == 8)
        coluna = eletronica ? "devolucao_outra_venda_c_envio" : "devolucao_outra_venda_s_envio";
    // Types without a column, such as 3, keep whatever instruction is already in the box.
    if (!coluna)
        return;
    // A parameter left null blanks both the code and its description, and the lookup is skipped.
    const plat::Value instrucao = campoInstr(Q_Parametros_Financeiro.get(), coluna);
    Edit_Instrucao->setText(instrucao.isNull() ? QString() : instrucao.toString());
    const plat::Value descricao =
        instrucao.isNull()
            ? plat::Value()
            : frame::LookupValue(QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"),
                                 QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), instrucao);
    Lb_Instrucao->setCaption(descricao.isNull() ? QString() : descricao.toString());
}

}  // namespace settlement
