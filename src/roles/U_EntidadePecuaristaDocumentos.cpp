/*
 * Builds and runs the form that edits one document row of a cattle farmer. The form holds no row
 * of its own: its fields are bound to the data source passed to the constructor, so what is typed
 * goes to the caller's data set. Two lookup queries are prepared in the constructor and opened
 * when the form is shown, to feed the type and result combos. The file button posts pending edits,
 * stores the chosen PDF under the row's key and then records the file name in the row.
 */
#include "roles/U_EntidadePecuaristaDocumentos.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

#include "registry/LinhaRotulada.h"
#include "roles/PapeisPecuarista.h"
#include "roles/TelaPapel.h"
#include "ui/Dialogs.h"

namespace roles {

TF_EntidadePecuaristaDocumentos* F_EntidadePecuaristaDocumentos = nullptr;

// The data source is kept as a plain pointer and not owned, so it must outlive the form.
TF_EntidadePecuaristaDocumentos::TF_EntidadePecuaristaDocumentos(QWidget* owner,
                                                                 plat::DataSource* dtsDocumentos)
    : TF_DetailGrid5(owner), dtsDocumentos_(dtsDocumentos) {
    setObjectName(QStringLiteral("F_EntidadePecuaristaDocumentos"));
    setCaption(QStringLiteral("Documentos Pecuarista"));
    Q_Tipo.setName(QStringLiteral("Q_Tipo"));
    // The combo shows code and description joined, so code 3 with description Certidão reads
    // 3-Certidão, while the column TIPO receives the bare CODIGO.
    Q_Tipo.sql().setText(
        QStringLiteral("SELECT CODIGO, CODIGO || '-' || DESCRICAO AS DESCRICAO\n"
                       "  FROM TALDA_PEC.V_TIPO_DOC_PECUARISTA_SMGEO ORDER BY CODIGO"));
    Q_Resultado.setName(QStringLiteral("Q_Resultado"));
    Q_Resultado.sql().setText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TALDA_PEC.V_RESULT_DOC_PECUARISTA_SMGEO\n"
                       " ORDER BY CODIGO"));

    QWidget* p = body();
    auto* grade = new QGridLayout;
    bodyLayout()->addLayout(grade);
    int linha = 0;
    const auto edita = [&](auto* e, const char* campo) {
        e->setDataField(dtsDocumentos, QString::fromLatin1(campo));
        return e;
    };
    const auto combo = [&](const char* nome, plat::DataSource* lista, const char* campo) {
        auto* c = new plat::DBLookupCombo(QString::fromLatin1(nome), p);
        c->setListSource(lista, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
        c->setDataField(dtsDocumentos, QString::fromLatin1(campo));
        return c;
    };
    txtCodigo = edita(new plat::DBText(QStringLiteral("txtCodigo"), p), "ID_PECUARISTA_DOCUMENTOS");
    registry::LinhaGrade(grade, linha, QStringLiteral("Código"), {txtCodigo});
    edtDescricao = edita(new plat::DBEdit(QStringLiteral("edtDescricao"), p), "DESCRICAO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Descrição"), {edtDescricao});
    cbTipo = combo("cbTipo", &DS_Tipo, "TIPO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Tipo"), {cbTipo});
    edtArquivo = edita(new plat::DBEdit(QStringLiteral("edtArquivo"), p), "NOME_ARQUIVO");
    // Typing is blocked because the name has to match a stored file; btnArquivoClick fills it.
    edtArquivo->setReadOnly(true);
    btnArquivo = new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("..."), p);
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };
    registry::LinhaGrade(grade, linha, QStringLiteral("Arquivo"), {edtArquivo, btnArquivo});
    edtDataValidade =
        edita(new plat::DBDateEdit(QStringLiteral("edtDataValidade"), p), "DATA_VALIDADE");
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Validade"), {edtDataValidade});
    edtDataEmissaoCertidao = edita(
        new plat::DBDateEdit(QStringLiteral("edtDataEmissaoCertidao"), p), "DATA_EMISSAO_CERTIDAO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Emissão Certidão"),
                         {edtDataEmissaoCertidao});
    cbResultado = combo("cbResultado", &DS_Resultado, "RESULTADO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Resultado"), {cbResultado});
    bodyLayout()->addStretch();
}

TF_EntidadePecuaristaDocumentos::~TF_EntidadePecuaristaDocumentos() {
    // Cleared only when it points at this form, so destroying one instance leaves a pointer to
    // another intact.
    if (F_EntidadePecuaristaDocumentos == this)
        F_EntidadePecuaristaDocumentos = nullptr;
}

plat::DataSet& TF_EntidadePecuaristaDocumentos::documento() {
    return *dtsDocumentos_->dataSet();
}

void TF_EntidadePecuaristaDocumentos::FormShow() {
    TF_DetailGrid5::FormShow();
    // Closing before opening makes each showing read the lists again, so codes added since the
    // last one appear.
    for (plat::Query* q : {&Q_Tipo, &Q_Resultado}) {
        q->close();
        q->open();
    }
}

// The PDF goes to a stored row: a new document is posted (and so checked)
// first, then the file is written by its key.
void TF_EntidadePecuaristaDocumentos::btnArquivoClick() {
    plat::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("Arquivos pdf (*.pdf)|*.pdf");
    // A cancelled dialog, a blank name or a file that does not exist ends here, before the row is
    // touched.
    if (!plat::Dialogs::current().openFile(opcoes) || opcoes.fileName.trimmed().isEmpty() ||
        !QFileInfo::exists(opcoes.fileName))
        return;
    plat::DataSet& d = documento();
    if (d.editing())
        d.post();
    // The post ended the edit state, which NOME_ARQUIVO needs to be written. If storing the file
    // throws, the name in the row is still the old one.
    d.edit();
    const QString nome =
        GravaArquivoDocumento(Campo(d, "ID_PECUARISTA_DOCUMENTOS").asInteger(), opcoes.fileName);
    Campo(d, "NOME_ARQUIVO").setAsString(nome);
    d.post();
    // The form stays open on this row, so it goes back to edit state for further changes.
    d.edit();
}

}  // namespace roles
