/*
 * Edits one owner of a client and checks him before his row is saved. LigaConsulta ties the form
 * to the client screen's query: it sets the SELECT, hands over the insert, update and delete
 * statements built in the constructor, and hooks novaLinha to fill the keys of a new row. Grava
 * first runs ConfereProprietario, whose checks stop the save by throwing SilentAbort after a
 * dialog. Two configuration switches decide which checks run. LigaConsulta has to come before a
 * row is added or saved, since those steps use the data source's query untested.
 */
#include "registry/U_Entidade2_Cliente_Proprietario.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "ui/Containers.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// These columns feed both the INSERT and the UPDATE, and each name doubles as its parameter name,
// so it must match the table. The key is left out because only the INSERT writes it.
const QStringList kColunasProprietario = {"CODIGO_CLIENTE", "NOME", "CPF_CNPJ", "PERCENTUAL",
                                          "DATA_ENTRADA"};

plat::Field& campoProprietario(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// A switch is on only when its value is exactly 1; null counts as off.
bool ligadoProprietario(const char* coluna) {
    const plat::Value v = frame::ConfigValue(QString::fromLatin1(coluna));
    return !v.isNull() && v.toDouble() == 1;
}

// Keeps the digits alone, so 12.345-6 becomes 123456 and two documents can be compared whatever
// their punctuation.
QString digitosProprietario(const QString& texto) {
    QString d;
    for (QChar c : texto) {
        if (c.isDigit())
            d += c;
    }
    return d;
}

// The dialog comes before the throw, as the abort itself carries no text. It never returns, so
// callers need no return after a refusal.
[[noreturn]] void recusaProprietario(const QString& texto) {
    plat::messageDlg(texto, plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

}  // namespace

QString TF_Entidade2_Cliente_Proprietario::SqlProprietario() {
    return QStringLiteral(
        "SELECT X.* FROM TALDA_FIN.CLIENTE_PROPRIETARIO X\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.ID_CLIENTE_PROPRIETARIO");
}

TF_Entidade2_Cliente_Proprietario::TF_Entidade2_Cliente_Proprietario(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Proprietario"));
    setCaption(QStringLiteral("Cliente Proprietário"));
    OnCommit = [](bool) {};
    QStringList valores, pares;
    // For NOME the loop yields :NOME for the VALUES list and NOME = :NOME for the SET list, so a
    // column added to kColunasProprietario reaches both statements.
    for (const QString& c : kColunasProprietario) {
        valores << QLatin1Char(':') + c;
        pares << c + QStringLiteral(" = :") + c;
    }
    Upd_Entidade2_Proprietario.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, %1)\n"
                       "VALUES (:ID_CLIENTE_PROPRIETARIO, %2)")
            .arg(kColunasProprietario.join(QStringLiteral(", ")),
                 valores.join(QStringLiteral(", "))));
    // The key is not in the SET list, so a change never rewrites it; the row is found through the
    // OLD_ parameter instead.
    Upd_Entidade2_Proprietario.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CLIENTE_PROPRIETARIO\n   SET %1\n"
                       " WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO")
            .arg(pares.join(QStringLiteral(",\n       "))));
    Upd_Entidade2_Proprietario.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE_PROPRIETARIO\n"
                       " WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"));

    auto* campos = new QWidget(body());
    auto* form = new QFormLayout(campos);
    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), campos);
    DBEdit4 = new plat::DBEdit(QStringLiteral("DBEdit4"), campos);
    DBEdit4->setToolTip(QStringLiteral("Não usar Formatação"));
    // Fourteen characters hold a CNPJ in bare digits. Punctuation would use up that room and upset
    // confereDocumento, which tells CPF from CNPJ by length alone.
    DBEdit4->setMaxLength(14);
    auto* linhaPercentual = new QWidget(campos);
    auto* h = new QHBoxLayout(linhaPercentual);
    h->setContentsMargins(0, 0, 0, 0);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), linhaPercentual);
    h->addWidget(DBEdit1);
    h->addWidget(new plat::Label(QString(), QStringLiteral("%"), linhaPercentual));
    h->addStretch();
    DBDateEdit1 = new plat::DBDateEdit(QStringLiteral("DBDateEdit1"), campos);
    form->addRow(QStringLiteral("Nome"), DBEdit3);
    form->addRow(QStringLiteral("CPF/CNPJ"), DBEdit4);
    form->addRow(QStringLiteral("Percentual"), linhaPercentual);
    form->addRow(QStringLiteral("Data Entrada"), DBDateEdit1);
    bodyLayout()->addWidget(campos);
    bodyLayout()->addStretch();

    DBEdit3->setDataField(&DS_Entidade2_Proprietario, QStringLiteral("NOME"));
    DBEdit4->setDataField(&DS_Entidade2_Proprietario, QStringLiteral("CPF_CNPJ"));
    DBEdit1->setDataField(&DS_Entidade2_Proprietario, QStringLiteral("PERCENTUAL"));
    DBDateEdit1->setDataField(&DS_Entidade2_Proprietario, QStringLiteral("DATA_ENTRADA"));
    // The data source has no query until LigaConsulta has run, so leaving the edit before that
    // must not touch the field.
    DBEdit1->onExit = [this](QWidget&) {
        if (plat::DataSet* q = DS_Entidade2_Proprietario.dataSet())
            PercentualNovo = campoProprietario(*q, "PERCENTUAL").asFloat();
    };
    FirstTabField = DBEdit3;
    resize(460, 240);
}

TF_Entidade2_Cliente_Proprietario::~TF_Entidade2_Cliente_Proprietario() = default;

// The query keeps a pointer to this form's update object and a callback that captures the form, so
// the form has to live as long as the query is used.
void TF_Entidade2_Cliente_Proprietario::LigaConsulta(plat::Query& q,
                                                     std::function<plat::Value()> cliente,
                                                     std::function<QString()> documento) {
    cliente_ = std::move(cliente);
    documento_ = std::move(documento);
    q.sql().setText(SqlProprietario());
    q.setCachedUpdates(true);
    q.setUpdateObject(&Upd_Entidade2_Proprietario);
    // The format is set after the open, when the fields can be looked up; a result without the
    // column is simply left as it is. A share of 12.5 shows as 12.50.
    q.afterOpen = [](plat::DataSet& ds) {
        if (plat::Field* f = ds.findField(QStringLiteral("PERCENTUAL")))
            f->setDisplayFormat(QStringLiteral("##0.00"));
    };
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    DS_Entidade2_Proprietario.setDataSet(&q);
}

// Runs after each insert into the linked query. The key is drawn from the sequence at once, not at
// save time, so confereOutrosClientes already has an ID to exclude while the row is still new.
void TF_Entidade2_Cliente_Proprietario::novaLinha() {
    plat::DataSet& q = *DS_Entidade2_Proprietario.dataSet();
    if (cliente_)
        campoProprietario(q, "CODIGO_CLIENTE").setValue(cliente_());
    campoProprietario(q, "ID_CLIENTE_PROPRIETARIO")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("talda_fin.sq_cliente_Proprietario"))));
    campoProprietario(q, "PERCENTUAL").setValue(0);
}

// The checks come between the pending exit handlers and the inherited save, so they see what was
// last typed, and a throw from them leaves the inherited save uncalled.
void TF_Entidade2_Cliente_Proprietario::Grava() {
    ExecutaOnExit();
    ConfereProprietario();
    TF_DetailGrid2::Grava();
}

// A row that is not being edited passes unchecked. The switch validar_cnpj_cpf governs the
// document test alone; APROVACAO_LIMITE_CREDITO governs the rest, from the client's own document
// to the search for other clients.
void TF_Entidade2_Cliente_Proprietario::ConfereProprietario() {
    plat::DataSet& q = *DS_Entidade2_Proprietario.dataSet();
    if (!q.editing())
        return;
    const QString documento = campoProprietario(q, "CPF_CNPJ").asString().trimmed();
    if (ligadoProprietario("validar_cnpj_cpf"))
        confereDocumento(documento);
    if (!ligadoProprietario("APROVACAO_LIMITE_CREDITO"))
        return;
    // The party's own document, whatever its punctuation.
    const QString proprio = documento_ ? digitosProprietario(documento_()) : QString();
    // The emptiness test matters: without it, a client and an owner who both lack a document would
    // compare equal and the owner would be refused.
    if (!proprio.isEmpty() &&
        digitosProprietario(campoProprietario(q, "CPF_CNPJ").asString()) == proprio)
        recusaProprietario(QStringLiteral("CPF/CNPJ Inválido !"));
    conferePercentual();
    confereOutrosClientes(documento);
}

// Goes by length: 12 or 13 characters are reported as a bad CNPJ, fewer than 11, including none,
// as a bad CPF. Exactly 11 go through the CPF check and exactly 14 through the CNPJ check.
void TF_Entidade2_Cliente_Proprietario::confereDocumento(const QString& documento) {
    const int n = int(documento.size());
    if (n == 12 || n == 13)
        recusaProprietario(QStringLiteral("CNPJ inválido !"));
    if (n < 11)
        recusaProprietario(QStringLiteral("CPF inválido !"));
    if (n == 11) {
        CheckCPF1.setCPF(documento);
        if (!CheckCPF1.valido())
            recusaProprietario(QStringLiteral("CPF inválido !"));
    } else if (n == 14) {
        CheckCGC1.setCGC(documento);
        if (!CheckCGC1.valido())
            recusaProprietario(QStringLiteral("CNPJ inválido !"));
    }
}

// The stored owners' shares with this one's stored share replaced by the one
// being saved; a new owner had none.
void TF_Entidade2_Cliente_Proprietario::conferePercentual() {
    plat::DataSet& q = *DS_Entidade2_Proprietario.dataSet();
    const bool novo = q.state() == plat::DataSet::State::Insert;
    plat::Query soma;
    // The database adds up and returns just the sign against 100. With 70 stored, of which 30 are
    // this owner's, a new share of 50 gives 70 - 30 + 50 - 100 = -10, so -1; a share of 80 gives
    // 20, so 1. NVL makes a client with no owners start from 0.
    soma.sql().setText(QStringLiteral(
        "SELECT /*PRG#4358*/ SIGN(NVL(SUM(percentual), 0) - CAST(:ANTIGO AS numeric)\n"
        "                         + CAST(:NOVO AS numeric) - 100) AS SINAL\n"
        "  FROM talda_fin.cliente_proprietario\n"
        " WHERE codigo_cliente = :CODIGO_CLIENTE"));
    // PercentualAntigo must hold the stored share of this very row, or the sum would take off the
    // wrong amount.
    soma.paramByName(QStringLiteral("ANTIGO")).setValue(novo ? 0.0 : PercentualAntigo);
    const plat::Field& percentual = campoProprietario(q, "PERCENTUAL");
    soma.paramByName(QStringLiteral("NOVO"))
        .setValue(percentual.isNull() ? 0.0 : percentual.asFloat());
    soma.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(campoProprietario(q, "CODIGO_CLIENTE").value());
    soma.open();
    const int sinal = int(soma.fieldByName(QStringLiteral("SINAL")).asInteger());
    // Above 100 the save stops; below it the user is warned and the save goes on; at exactly 100
    // nothing is shown.
    if (sinal > 0)
        recusaProprietario(QStringLiteral("Percentual sobre participação Excede 100%"));
    if (sinal < 0)
        plat::messageDlg(QStringLiteral("Percentual sobre participação não Excedeu 100%"),
                         plat::MsgType::Warning, plat::Btn::Ok);
}

// Looks for the same document in other owner rows and lets the user decide. The match is on the
// trimmed text as typed, not on its digits.
void TF_Entidade2_Cliente_Proprietario::confereOutrosClientes(const QString& documento) {
    plat::Query outros;
    outros.sql().setText(
        QStringLiteral("SELECT DISTINCT CP.CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE_PROPRIETARIO CP\n"
                       " WHERE CP.CPF_CNPJ = :CPF AND CP.ID_CLIENTE_PROPRIETARIO <> :ID\n"
                       " ORDER BY CP.CODIGO_CLIENTE"));
    outros.paramByName(QStringLiteral("CPF")).setValue(documento);
    // The owner's own stored row is not another partnership.
    outros.paramByName(QStringLiteral("ID"))
        .setValue(campoProprietario(*DS_Entidade2_Proprietario.dataSet(), "ID_CLIENTE_PROPRIETARIO")
                      .value());
    outros.open();
    if (outros.isEmpty())
        return;
    QStringList codigos;
    for (outros.first(); !outros.eof(); outros.next())
        codigos << outros.field(0).asString();
    const QString nome = campoProprietario(*DS_Entidade2_Proprietario.dataSet(), "NOME").asString();
    const QString pergunta = QStringLiteral("O sócio ") + nome +
                             QStringLiteral(" é também sócio do(s) seguinte(s) cliente(s): ") +
                             codigos.join(QStringLiteral(", ")) + QStringLiteral(".") +
                             QStringLiteral(" Deseja continuar o Cadastramento do mesmo?");
    // Any answer but Yes, closing the dialog included, gives up the save.
    if (plat::messageDlg(pergunta, plat::MsgType::Information, plat::Btn::YesNo) != plat::mrYes)
        throw plat::SilentAbort();
}

}  // namespace registry
