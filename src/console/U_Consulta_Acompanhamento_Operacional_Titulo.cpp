/*
 * Builds the modal search dialog that asks for a company, a document and a client, and runs the
 * answer on a query supplied by the caller. FormCreate loads the company list and preselects the
 * current company. The client code is typed in or picked through b_clienteClick, and NumEdit2Exit
 * turns it into the name shown beside it. B_OKClick copies the statement held in Q_Titulos into
 * consulta_, binds the fields and opens it. The dialog never deletes consulta_, so that query must
 * outlive it.
 */
#include "console/U_Consulta_Acompanhamento_Operacional_Titulo.h"

#include <QGridLayout>

#include "console/ConsultaAcompanhamentoSql.h"
#include "console/FechaComEsc.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"

namespace console {

TF_Consulta_Acompanhamento_Operacional_Titulo::TF_Consulta_Acompanhamento_Operacional_Titulo(
    QWidget* owner, plat::Query* consulta)
    : forms::TFilter(owner), consulta_(consulta) {
    setObjectName(QStringLiteral("F_Consulta_Acompanhamento_Operacional_Titulo"));
    setCaption(QStringLiteral("Consulta Títulos Inadimplêntes"));
    Q_Empresa = std::make_unique<plat::Query>();
    Q_Empresa->setName(QStringLiteral("Q_Empresa"));
    // The first branch adds a row with code 0, which B_OKClick reads as no company filter. The
    // others are limited to EMPRESAS_PERMITIDAS and labelled with a two-digit code, so company 7
    // starts with "(07) ".
    Q_Empresa->sql().setText(QStringLiteral(
        "SELECT 0 CODIGO_EMPRESA, CAST('' AS varchar) NOME UNION ALL "
        "SELECT * FROM (SELECT E.CODIGO_EMPRESA, '(' || LPAD(CAST(E.CODIGO_EMPRESA AS varchar), 2, "
        "'0') "
        "|| ') ' || E.RAZAO_SOCIAL FROM TALDA_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P) "
        "ORDER BY E.CODIGO_EMPRESA) X"));
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());
    Q_Titulos = std::make_unique<plat::Query>();
    Q_Titulos->setName(QStringLiteral("Q_Titulos"));
    // Only the text of this query is used: B_OKClick copies it into consulta_, and Q_Titulos
    // itself is not opened here.
    Q_Titulos->sql().setText(sql::consultaTitulos());

    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    grade->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Empresa"), painel),
                     0, 0);
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), painel);
    DBLookupComboBox1->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("NOME"));
    grade->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    grade->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Documento"), painel),
                     1, 0);
    Edit1 = new plat::Edit(QStringLiteral("Edit1"), painel);
    Edit1->setCharCase(plat::CharCase::Upper);
    grade->addWidget(Edit1, 1, 1);
    grade->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("Cliente"), painel),
                     2, 0);
    NumEdit2 = new frame::TNumEdit(QStringLiteral("NumEdit2"), painel);
    // The field holds a client code, not an amount, so decimals and the separator are turned off.
    NumEdit2->setDecimals(0);
    NumEdit2->setShowSeparator(false);
    grade->addWidget(NumEdit2, 2, 1);
    b_cliente = new plat::SpeedButton(QStringLiteral("b_cliente"), QStringLiteral("..."), painel);
    grade->addWidget(b_cliente, 2, 2);
    lbCliente = new plat::Label(QStringLiteral("lbCliente"), QStringLiteral("Todos"), painel);
    grade->addWidget(lbCliente, 2, 3);
    grade->setColumnStretch(3, 1);
    bodyLayout()->addWidget(painel);

    b_cliente->onClick = [this](QWidget&) { b_clienteClick(); };
    FechaComEsc(*this);
    NumEdit2->onExit = [this](QWidget&) { NumEdit2Exit(); };
    NumEdit2->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        NumEdit2KeyDown(key);
    };
    resize(520, 180);
}

// Member unique_ptrs are destroyed after this body but before the QWidget base deletes its
// children. Without the explicit delete, the combo would outlive DS_Empresa and Q_Empresa.
TF_Consulta_Acompanhamento_Operacional_Titulo::~TF_Consulta_Acompanhamento_Operacional_Titulo() {
    // The combo goes before the list it shows.
    delete DBLookupComboBox1;
    DBLookupComboBox1 = nullptr;
}

void TF_Consulta_Acompanhamento_Operacional_Titulo::FormCreate() {
    forms::TFilter::FormCreate();
    Q_Empresa->open();
    // The list is opened first so that the current company's key has a row to match.
    DBLookupComboBox1->setKeyValue(frame::CurrentCompany());
}

void TF_Consulta_Acompanhamento_Operacional_Titulo::b_clienteClick() {
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(
        QStringLiteral("SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", "
                       "C.CGC \"CGC\" FROM TALDA_FIN.CLIENTE C "
                       "WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY C.RAZAO_SOCIAL"));
    p->ResultField = 1;
    p->WordSearch = true;
    const plat::Value v = p->Open();
    // A null result leaves the client code and its name as they were.
    if (v.isNull())
        return;
    NumEdit2->setValue(static_cast<long double>(v.toInt()));
    // Called directly so the name follows the new code at once, without waiting for the user to
    // leave the field.
    NumEdit2Exit();
}

void TF_Consulta_Acompanhamento_Operacional_Titulo::NumEdit2Exit() {
    const auto codigo = static_cast<qint64>(NumEdit2->Value());
    if (codigo == 0) {
        lbCliente->setCaption(QStringLiteral("Todos"));
        return;
    }
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), plat::Value(codigo));
    lbCliente->setCaption(nome.isNull() ? QString() : nome.toString());
}

void TF_Consulta_Acompanhamento_Operacional_Titulo::NumEdit2KeyDown(int& key) {
    if (key == Qt::Key_F3 && b_cliente->isEnabled())
        b_clienteClick();
}

void TF_Consulta_Acompanhamento_Operacional_Titulo::B_OKClick() {
    const plat::Value escolhida = DBLookupComboBox1->keyValue();
    const qint64 empresa = escolhida.isNull() ? 0 : escolhida.toInt();
    plat::Query& q = *consulta_;
    // The query is closed before its text is replaced, and the parameters are bound afterwards
    // because they belong to the new statement.
    q.close();
    q.sql().setText(Q_Titulos->sql().text());
    q.paramByName(QStringLiteral("DOCUMENTO")).setAsString(Edit1->text().trimmed());
    q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setAsInteger(static_cast<qint64>(NumEdit2->Value()));
    // EMPRESA is a switch and CODIGO_EMPRESA the value: company 7 sends 1 and 7, while a null key
    // or the 0 row sends 0 and 0.
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa != 0 ? 1 : 0);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q.open();
    // Set last, so an exception from open would leave the modal result unset.
    setModalResult(plat::mrOk);
}

}  // namespace console
