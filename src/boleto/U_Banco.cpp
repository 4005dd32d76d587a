/*
 * Lists the banks and passes new, change and delete requests to an editor form that works on the
 * same query. The constructor builds the SQL that reads the rows and the statements that write
 * them, the latter from one shared column list. Two dataset events fill in values: defaults when a
 * row is inserted, and a lower limit on one number just before a row is posted. A deletion is
 * first checked against the database and stops with a warning if something depends on the bank.
 */
#include "boleto/U_Banco.h"

#include "boleto/U_Banco_Detalhe.h"
#include "db/Field.h"
#include "ui/Dialogs.h"

namespace boleto {

TF_Banco* F_Banco = nullptr;

namespace {

// Line and column positions of every printed part, zero on a new bank.
const QStringList kPosicoesCheque = {
    QStringLiteral("LINHA_VALOR"),
    QStringLiteral("LINHA_EXTENSO1"),
    QStringLiteral("LINHA_EXTENSO2"),
    QStringLiteral("LINHA_NOMINAL"),
    QStringLiteral("LINHA_DATA"),
    QStringLiteral("LINHA_ANO"),
    QStringLiteral("LINHA_VENCIMENTO"),
    QStringLiteral("COLUNA_VALOR"),
    QStringLiteral("COLUNA_EXTENSO1"),
    QStringLiteral("COLUNA_EXTENSO2"),
    QStringLiteral("COLUNA_NOMINAL"),
    QStringLiteral("COLUNA_DATA"),
    QStringLiteral("COLUNA_ANO"),
    QStringLiteral("COLUNA_VENCIMENTO"),
    QStringLiteral("COLUNA_VALOR_CHEQUE2"),
    QStringLiteral("COLUNA_EXTENSO1_CHEQUE2"),
    QStringLiteral("COLUNA_EXTENSO2_CHEQUE2"),
    QStringLiteral("COLUNA_NOMINAL_CHEQUE2"),
    QStringLiteral("COLUNA_DATA_CHEQUE2"),
    QStringLiteral("COLUNA_ANO_CHEQUE2"),
    QStringLiteral("COLUNA_VALOR_CHEQUE3"),
    QStringLiteral("COLUNA_EXTENSO1_CHEQUE3"),
    QStringLiteral("COLUNA_EXTENSO2_CHEQUE3"),
    QStringLiteral("COLUNA_NOMINAL_CHEQUE3"),
    QStringLiteral("COLUNA_DATA_CHEQUE3"),
    QStringLiteral("COLUNA_ANO_CHEQUE3"),
    QStringLiteral("IMPRESSAO_OITAVOS"),
    QStringLiteral("QUANTIDADE_CHEQUES"),
    QStringLiteral("QUANTIDADE_LINHAS"),
    QStringLiteral("LARGURA"),
};

// The columns the register writes besides the cheque positions; the
// others of the row are kept elsewhere.
const QStringList kColunasProprias = {
    QStringLiteral("CODIGO_BANCO"),
    QStringLiteral("NOME"),
    QStringLiteral("HOME_PAGE"),
    QStringLiteral("BANCO_CORRESPONDENTE"),
    QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"),
    QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO"),
    QStringLiteral("LEIAUTE_PAGFOR"),
    QStringLiteral("CODIGO_ISPB"),
    QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"),
    QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"),
    QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"),
    QStringLiteral("DIGITO_IMPRESSORA_CHEQUE"),
    QStringLiteral("DESCRICAO_VENCIMENTO"),
    QStringLiteral("ANO_QUANTIDADE_CASAS"),
    QStringLiteral("TIPO_NUMERACAO_BOLETO"),
    QStringLiteral("NUMERO_DOCUMENTO_BOLETO"),
    QStringLiteral("TAXA"),
    QStringLiteral("ENDERECO"),
    QStringLiteral("CIDADE"),
    QStringLiteral("CEP"),
    QStringLiteral("SEQUENCIAL_CONTA_GARANTIDA"),
    QStringLiteral("INCIDE_FLUXO"),
    QStringLiteral("SEQUENCIAL_CONTA_COBRANCA"),
};

// Both source lists must stay defined above this line, since globals in one file are initialised
// in order of definition. A column added to either list enters the INSERT and the UPDATE together;
// one added to the positions list also starts at zero on a new bank.
const QStringList kColunasGravadas = kColunasProprias + kPosicoesCheque;

// An empty prefix gives "CODIGO_BANCO, NOME, ..." and ":" gives ":CODIGO_BANCO, :NOME, ...". Both
// walk the same list, so columns and values of the INSERT line up by position.
QString listaColunas(const QString& prefixo) {
    QStringList out;
    for (const QString& c : kColunasGravadas)
        out << prefixo + c;
    return out.join(QStringLiteral(", "));
}

// Yields pairs such as "NOME = :NOME". The parameter names must equal the field names of the query
// for the values to be found.
QString atribuicoes() {
    QStringList out;
    for (const QString& c : kColunasGravadas)
        out << c + QStringLiteral(" = :") + c;
    return out.join(QStringLiteral(",\n       "));
}

}  // namespace

TF_Banco::TF_Banco(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Banco"));
    setCaption(QStringLiteral("Banco"));
    Q_Banco.setName(QStringLiteral("Q_Banco"));
    // The left join keeps banks that have no account. The account's name needs its alias because
    // B.* already brings a NOME, and the outer SELECT lets the ordering use bare column names. The
    // joined columns are for reading and are absent from the written list.
    Q_Banco.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE"),
        QStringLiteral("  FROM TALDA_FIN.BANCO B"),
        QStringLiteral("  LEFT JOIN TALDA_FIN.CONTA_CORRENTE C"),
        QStringLiteral("    ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY CODIGO_BANCO"),
    });
    UPD_Banco.insertSql().setText(QStringLiteral("INSERT INTO TALDA_FIN.BANCO (") +
                                  listaColunas(QString()) + QStringLiteral(")\nVALUES (") +
                                  listaColunas(QStringLiteral(":")) + QStringLiteral(")"));
    // The SET part includes CODIGO_BANCO itself, so the row has to be located by the code it had
    // when read. Changing bank 10 to 20 sets CODIGO_BANCO to 20 where it is still 10.
    UPD_Banco.modifySql().setText(QStringLiteral("UPDATE TALDA_FIN.BANCO\n   SET ") +
                                  atribuicoes() +
                                  QStringLiteral("\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    UPD_Banco.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    // The rows come from a join, so writing them relies on the three statements above, which touch
    // the BANCO table alone.
    Q_Banco.setUpdateObject(&UPD_Banco);
    Q_Banco.afterInsert = [this](plat::DataSet&) { Q_BancoAfterInsert(); };
    Q_Banco.beforePost = [this](plat::DataSet&) { Q_BancoBeforePost(); };

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns({{QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 60},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                         {QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), 220}});
    montaGradeLista(DBGrid1, &DS_Banco);
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    resize(640, 420);
}

void TF_Banco::FormCreate() {
    TF_EntryGrid2::FormCreate();
    MainTable = &Q_Banco;
    // The handlers for new, change and delete use this pointer without a test, so the editor must
    // exist before the first click.
    F_Banco_Detalhe = plat::Form::create<TF_Banco_Detalhe>(this);
}

void TF_Banco::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    // The editor is owned by the list: its release went first.
    F_Banco_Detalhe = nullptr;
    // The global is cleared only when it points here, so destroying another instance leaves it
    // intact.
    if (F_Banco == this)
        F_Banco = nullptr;
}

void TF_Banco::B_NovoClick() {
    F_Banco_Detalhe->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    // Without a current row there is no code to look up and nothing to delete.
    if (!Q_Banco.active() || Q_Banco.isEmpty())
        return;
    // A bank still pointed at stays: the user reads what holds it.
    plat::Query q;
    // The function returns text, not a count. An empty result lets the deletion go on; other text
    // is placed after "possui " and before a full stop, so it must read as the end of that
    // sentence.
    q.sql().setText(QStringLiteral("SELECT PKG_BANCO.DEPENDENCIAS(:CODIGO_BANCO) DEPENDENCIAS"));
    q.paramByName(QStringLiteral("CODIGO_BANCO"))
        .setValue(Q_Banco.fieldByName(QStringLiteral("CODIGO_BANCO")).value());
    q.open();
    const QString dependencias = q.fieldByName(QStringLiteral("DEPENDENCIAS")).asString();
    if (!dependencias.isEmpty()) {
        plat::messageBox(QStringLiteral("O banco não pode ser excluído: possui ") + dependencias +
                             QStringLiteral("."),
                         QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::B_PrintClick() {
    // The grid to print is assigned before the base click so that it is already in place when the
    // base code runs.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

// These values are set as soon as the row is inserted, so they can still be changed before it is
// posted. Columns not named here are left as the insert made them.
void TF_Banco::Q_BancoAfterInsert() {
    auto f = [this](const QString& name) -> plat::Field& { return Q_Banco.fieldByName(name); };
    f(QStringLiteral("BANCO_CORRESPONDENTE")).setAsInteger(0);
    f(QStringLiteral("TIPO_NUMERACAO_BOLETO")).setAsString(QStringLiteral("B"));
    f(QStringLiteral("NUMERO_DOCUMENTO_BOLETO")).setAsString(QStringLiteral("T"));
    // The list also holds sizes and quantities such as LARGURA and QUANTIDADE_CHEQUES, so these
    // start at zero along with the lines and columns.
    for (const QString& c : kPosicoesCheque)
        f(c).setAsInteger(0);
    f(QStringLiteral("ANO_QUANTIDADE_CASAS")).setAsInteger(4);
    f(QStringLiteral("DESCRICAO_VENCIMENTO")).setAsString(QStringLiteral("BOM PARA "));
    f(QStringLiteral("LEIAUTE_PAGFOR")).setAsString(QStringLiteral("CNAB 240"));
    f(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR")).setAsInteger(1);
}

void TF_Banco::Q_BancoBeforePost() {
    plat::Field& numero = Q_Banco.fieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    // Null, 0 and negative numbers become 1, while 1 and above are kept. The check covers changed
    // rows as well as new ones, so clearing the field on an existing bank also stores 1.
    if (numero.isNull() || numero.asInteger() < 1)
        numero.setAsInteger(1);
}

}  // namespace boleto
