/*
 * Edits one dependant of a client in a detail form, over a query that belongs to the caller. The
 * constructor builds the controls and the insert, update and delete statements; LigaConsulta then
 * gives the query its SELECT, cached updates and those statements, and joins it to the controls
 * through DS_Dependentes. It must run before a row is inserted, since novaLinha works on that
 * dataset. Parentage, sex and status are stored as codes, and the radio groups and the SELECT
 * translate them separately.
 */
#include "registry/U_Entidade2_Cliente_Dependente.h"

#include <QFormLayout>
#include <QTimer>

#include "frame/U_TALDA.h"
#include "registry/CheckCPF_CGC.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// The columns both the insert and the modify write; the birth date keeps the
// day only.
const QStringList kColunasDependente = {
    "CODIGO_CLIENTE", "NOME", "SEXO", "GRAU_PARENTESCO", "RG", "CPF", "INATIVO"};

// Builds both lists from the same column names, so columns and parameters stay in the same order:
// NOME in the first list meets :NOME in the second. The key and birth date are written out by hand
// because they are treated differently from the rest. TRUNC turns 20 May 1990 14:30 into 20 May
// 1990 00:00.
QString insertDependente() {
    QStringList valores;
    for (const QString& c : kColunasDependente)
        valores << QLatin1Char(':') + c;
    return QStringLiteral(
               "INSERT INTO TALDA_FIN.DEPENDENTES\n"
               "  (SEQUENCIAL_DEPENDENTES, DATA_NASCIMENTO, %1)\n"
               "VALUES (:SEQUENCIAL_DEPENDENTES, TRUNC(:DATA_NASCIMENTO), %2)")
        .arg(kColunasDependente.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Turns each column into a pair such as "NOME = :NOME". The row is found by the OLD_ value of the
// key, the one it had before the edit, and the key itself is not rewritten.
QString modifyDependente() {
    QStringList pares;
    for (const QString& c : kColunasDependente)
        pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral(
               "UPDATE TALDA_FIN.DEPENDENTES\n"
               "   SET DATA_NASCIMENTO = TRUNC(:DATA_NASCIMENTO),\n       %1\n"
               " WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

plat::Field& campoDependente(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

}  // namespace

// The two CASE columns are display text beside the stored codes. Their codes must agree with the
// values of rgSexo and rgGrauParentesco; a code outside the list gives a null text. Sorting by the
// sequence number keeps the rows in a fixed order.
QString TF_Entidade2_Cliente_Dependente::SqlDependentes() {
    return QStringLiteral(
        "SELECT X.SEQUENCIAL_DEPENDENTES, X.CODIGO_CLIENTE, X.NOME, X.DATA_NASCIMENTO, X.SEXO,\n"
        "       X.GRAU_PARENTESCO, X.RG, X.CPF, X.INATIVO,\n"
        "       CASE X.SEXO WHEN 'M' THEN 'Masculino' WHEN 'F' THEN 'Feminino' END AS "
        "SEXO_DEPENDENTE,\n"
        "       CASE X.GRAU_PARENTESCO WHEN 1 THEN 'Filho(a)' WHEN 2 THEN 'Pais'\n"
        "            WHEN 3 THEN 'Irmão(a)' WHEN 4 THEN 'Avós' WHEN 5 THEN 'Neto(a)'\n"
        "            WHEN 6 THEN 'Sobrinho(a)' WHEN 7 THEN 'Conjuge' WHEN 8 THEN 'Outros'\n"
        "       END AS PARENTESCO\n"
        "  FROM TALDA_FIN.DEPENDENTES X\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.SEQUENCIAL_DEPENDENTES");
}

TF_Entidade2_Cliente_Dependente::TF_Entidade2_Cliente_Dependente(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Dependente"));
    setCaption(QStringLiteral("Detalhe Dependentes"));
    OnCommit = [](bool) {};
    // The statements are ready before LigaConsulta hands Upd_Dependentes to the query.
    Upd_Dependentes.insertSql().setText(insertDependente());
    Upd_Dependentes.modifySql().setText(modifyDependente());
    Upd_Dependentes.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.DEPENDENTES\n"
                       " WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"));

    auto* campos = new QWidget(body());
    auto* form = new QFormLayout(campos);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), campos);
    dedtDataNascimento = new plat::DBDateEdit(QStringLiteral("dedtDataNascimento"), campos);
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), campos);
    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), campos);
    form->addRow(QStringLiteral("Nome"), DBEdit1);
    form->addRow(QStringLiteral("Data Nascimento"), dedtDataNascimento);
    form->addRow(QStringLiteral("RG"), DBEdit2);
    form->addRow(QStringLiteral("CPF"), DBEdit3);
    bodyLayout()->addWidget(campos);
    rgSexo = new plat::DBRadioGroup(QStringLiteral("rgSexo"), QStringLiteral("Sexo"), body());
    rgSexo->setItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")}, 2);
    // Values pair with items by position, so "M" is stored for Masculino and "F" for Feminino.
    rgSexo->values = {QStringLiteral("M"), QStringLiteral("F")};
    rgGrauParentesco = new plat::DBRadioGroup(QStringLiteral("rgGrauParentesco"),
                                              QStringLiteral("Grau Parentesco"), body());
    rgGrauParentesco->setItems(
        {QStringLiteral("Filho(a)"), QStringLiteral("Pais"), QStringLiteral("Irmão(a)"),
         QStringLiteral("Avós"), QStringLiteral("Neto(a)"), QStringLiteral("Sobrinho(a)"),
         QStringLiteral("Conjuge"), QStringLiteral("Outros")},
        2);
    // Same pairing by position: the fifth item, Neto(a), stores "5", which is also what the SELECT
    // shows as Neto(a). Inserting an item in the middle would change the meaning of rows already
    // stored, so a new one belongs at the end of both lists and in the CASE.
    rgGrauParentesco->values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                QStringLiteral("7"), QStringLiteral("8")};
    rgSituacao =
        new plat::DBRadioGroup(QStringLiteral("rgSituacao"), QStringLiteral("Situação"), body());
    rgSituacao->setItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")}, 2);
    // The field is INATIVO, so the active choice is the one that stores 0.
    rgSituacao->values = {QStringLiteral("0"), QStringLiteral("1")};
    for (QWidget* w : std::initializer_list<QWidget*>{rgSexo, rgGrauParentesco, rgSituacao})
        bodyLayout()->addWidget(w);
    bodyLayout()->addStretch();

    // The controls are tied to the data source and not to a query, which is why the form can be
    // built before it has one.
    DBEdit1->setDataField(&DS_Dependentes, QStringLiteral("NOME"));
    dedtDataNascimento->setDataField(&DS_Dependentes, QStringLiteral("DATA_NASCIMENTO"));
    DBEdit2->setDataField(&DS_Dependentes, QStringLiteral("RG"));
    DBEdit3->setDataField(&DS_Dependentes, QStringLiteral("CPF"));
    rgSexo->setDataField(&DS_Dependentes, QStringLiteral("SEXO"));
    rgGrauParentesco->setDataField(&DS_Dependentes, QStringLiteral("GRAU_PARENTESCO"));
    rgSituacao->setDataField(&DS_Dependentes, QStringLiteral("INATIVO"));
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    FirstTabField = DBEdit1;
    resize(520, 420);
}

TF_Entidade2_Cliente_Dependente::~TF_Entidade2_Cliente_Dependente() = default;

// The client arrives as a function, so each new row asks for the code current at that moment. The
// query keeps a pointer to Upd_Dependentes and a handler that captures this form, so the form must
// outlive the query's use of them. An afterInsert handler already set on the query is replaced.
void TF_Entidade2_Cliente_Dependente::LigaConsulta(plat::Query& q,
                                                   std::function<plat::Value()> cliente) {
    cliente_ = std::move(cliente);
    q.sql().setText(SqlDependentes());
    q.setCachedUpdates(true);
    q.setUpdateObject(&Upd_Dependentes);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    DS_Dependentes.setDataSet(&q);
}

// Fills the starting values of an inserted row: the first sex and parentage options and active
// status. The key is taken from the sequence right away, so a row that is then cancelled leaves a
// gap in the numbers.
void TF_Entidade2_Cliente_Dependente::novaLinha() {
    plat::DataSet& q = *DS_Dependentes.dataSet();
    campoDependente(q, "SEQUENCIAL_DEPENDENTES")
        .setValue(
            plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_DEPENDENTES"))));
    // Calling an empty std::function would throw, so without a client function the code is simply
    // left unset.
    if (cliente_)
        campoDependente(q, "CODIGO_CLIENTE").setValue(cliente_());
    campoDependente(q, "SEXO").setValue(QStringLiteral("M"));
    campoDependente(q, "GRAU_PARENTESCO").setValue(1);
    campoDependente(q, "INATIVO").setValue(0);
}

// Checks the CPF as typed in the edit, and only when the validar_cnpj_cpf setting equals 1; a
// missing setting turns the check off. A bad CPF brings a message and the focus back, but no
// exception is thrown and the text stays.
void TF_Entidade2_Cliente_Dependente::DBEdit3Exit() {
    const plat::Value valida = frame::ConfigValue(QStringLiteral("validar_cnpj_cpf"));
    if (valida.isNull() || valida.toDouble() != 1)
        return;
    // A dependant without CPF is allowed.
    const QString cpf = DBEdit3->text().trimmed();
    if (cpf.isEmpty())
        return;
    TCheckCPF check;
    check.setCPF(cpf);
    if (check.valido())
        return;
    // Setting the focus straight away would compete with the focus change still in progress, so a
    // zero timer waits for the event loop. DBEdit3 is also the timer's context, which cancels the
    // call if the edit is destroyed first.
    plat::messageDlg(QStringLiteral("CPF inválido !"), plat::MsgType::Error, plat::Btn::Ok);
    // The exit goes on; the focus comes back once it has left.
    QTimer::singleShot(0, DBEdit3, [e = DBEdit3] {
        // The form may have been closed or hidden by the time the timer fires.
        if (e->isEnabled() && e->isVisible())
            e->setFocus();
    });
}

// A change to an existing row is saved before the form closes. If Grava throws, closeForm is not
// reached and the form stays open with the data. MainTable is tested first because it may be null.
void TF_Entidade2_Cliente_Dependente::B_SairClick() {
    if (MainTable && MainTable->state() == plat::DataSet::State::Edit)
        Grava();
    closeForm();
}

}  // namespace registry
