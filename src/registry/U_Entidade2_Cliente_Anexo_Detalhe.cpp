/*
 * Edits the comment of one attachment row through the data set and source handed over by
 * usaTabela, which has to be called before the editor is used. The file's bytes do not go through
 * that data set: the attach button saves the row, reads the chosen file whole and writes it with a
 * separate UPDATE found by ID_ANEXO. Afterwards the row goes back into edit, on success, cancel or
 * failure alike.
 */
#include "registry/U_Entidade2_Cliente_Anexo_Detalhe.h"

#include <QFile>
#include <QFileInfo>

#include "core/Error.h"
#include "db/Query.h"
#include "registry/LinhaRotulada.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Entidade2_Cliente_Anexo_Detalhe::TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner)
    : forms::TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Anexo_Detalhe"));
    setCaption(QStringLiteral("Detalhe Anexo"));

    dbeObservacao = new plat::DBEdit(QStringLiteral("dbeObservacao"), nullptr);
    LinhaRotulada(*this, "Comentário", {dbeObservacao}, true);
    edtNomeAnexo = new plat::Edit(QStringLiteral("edtNomeAnexo"), nullptr);
    edtNomeAnexo->setReadOnly(true);
    edtNomeAnexo->setColor(QColor(0xF0, 0xF0, 0xF0));
    btnAnexarArquivo = new plat::Button(QStringLiteral("btnAnexarArquivo"),
                                        QStringLiteral("&Anexar Arquivo"), nullptr);
    LinhaRotulada(*this, "Anexo", {edtNomeAnexo, btnAnexarArquivo}, true);
    bodyLayout()->addStretch();
    btnAnexarArquivo->onClick = [this](QWidget&) { btnAnexarArquivoClick(); };
    FirstTabField = dbeObservacao;
    resize(560, 150);
}

TF_Entidade2_Cliente_Anexo_Detalhe::~TF_Entidade2_Cliente_Anexo_Detalhe() {
    // The input controls go with the body here, while this object's own members still exist.
    delete body();
}

void TF_Entidade2_Cliente_Anexo_Detalhe::usaTabela(plat::DataSet& tabela, plat::DataSource& fonte) {
    tabela_ = &tabela;
    MainTable = &tabela;
    dbeObservacao->setDataField(&fonte, QStringLiteral("OBSERVACAO"));
}

void TF_Entidade2_Cliente_Anexo_Detalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // A name stored during an earlier showing must not be put back over another row's name.
    escolhido_.clear();
    // The name box is not bound to a field, so it is filled by hand. A row still being inserted
    // has no stored file and shows an empty box.
    edtNomeAnexo->setText(tabela_ && tabela_->active() && !tabela_->isEmpty() &&
                                  tabela_->state() != plat::DataSet::State::Insert
                              ? tabela_->fieldByName(QStringLiteral("NOME_ANEXO")).asString()
                              : QString());
}

void TF_Entidade2_Cliente_Anexo_Detalhe::btnAnexarArquivoClick() {
    // The row must exist before its file is written into it.
    Grava();
    const auto deVoltaEmEdicao = [this] {
        if (MainTable && MainTable->active() && !MainTable->editing())
            MainTable->edit();
        // escolhido_ holds the last name stored in this showing, so a cancelled dialog or a failed
        // read never shows a file that was not written.
        if (!escolhido_.isEmpty())
            edtNomeAnexo->setText(escolhido_);
    };
    try {
        plat::FileDialogOptions opcoes;
        opcoes.filter = QStringLiteral("*.txt|*.txt|*.pdf|*.pdf|*.doc|*.doc|*.xls|*.xls");
        if (plat::Dialogs::current().openFile(opcoes)) {
            QFile arquivo(opcoes.fileName);
            if (!arquivo.open(QIODevice::ReadOnly))
                throw plat::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                      .arg(opcoes.fileName, arquivo.errorString()));
            const QByteArray conteudo = arquivo.readAll();
            // readAll returns what it got even when reading breaks off, so without this check a
            // cut-off file would be stored as if complete.
            if (arquivo.error() != QFileDevice::NoError)
                throw plat::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                      .arg(opcoes.fileName, arquivo.errorString()));
            // Only the base name is stored: "/docs/contrato.pdf" becomes "contrato.pdf".
            const QString nome = QFileInfo(opcoes.fileName).fileName();
            plat::Query u;
            u.sql().setText(
                QStringLiteral("UPDATE TALDA_FIN.ANEXO_CLIENTE SET\n"
                               "ANEXO = :ANEXO, NOME_ANEXO = :NOME_ANEXO\n"
                               "WHERE ID_ANEXO = :ID_ANEXO"));
            u.paramByName(QStringLiteral("ANEXO")).setAsBytes(conteudo);
            u.paramByName(QStringLiteral("NOME_ANEXO")).setValue(nome);
            u.paramByName(QStringLiteral("ID_ANEXO"))
                .setValue(MainTable->fieldByName(QStringLiteral("ID_ANEXO")).value());
            u.execSql();
            escolhido_ = nome;
        }
    } catch (...) {
        deVoltaEmEdicao();
        throw;
    }
    deVoltaEmEdicao();
}

}  // namespace registry
