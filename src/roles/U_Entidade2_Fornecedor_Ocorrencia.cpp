/*
 * Shows one row of the caller's occurrence list in a detail window. The constructor binds the
 * texts and the memo to the data source it is given, so they follow the list's current row.
 * FormShow then reads that same row to decide whether the memo takes input.
 */
#include "roles/U_Entidade2_Fornecedor_Ocorrencia.h"

#include "db/DataSource.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"

namespace roles {

TF_Entidade2_Fornecedor_Ocorrencia* F_Entidade2_Fornecedor_Ocorrencia = nullptr;

// lista is dereferenced in the initializer list, so it must be non-null and already have its data
// set; lista_ is a reference to that set, which has to outlive the window.
TF_Entidade2_Fornecedor_Ocorrencia::TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner,
                                                                       plat::DataSource* lista)
    : TF_DetailGrid2(owner), lista_(*lista->dataSet()) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Ocorrencia"));
    setCaption(QStringLiteral("Fornecedor Ocorrência"));
    F_Entidade2_Fornecedor_Ocorrencia = this;
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), body());
        t->setDataField(lista, QString::fromLatin1(campo));
        return t;
    };
    txtNumero = texto("txtNumero", "ID_OCORRENCIA_FORNECEDOR");
    registry::LinhaRotulada(*this, "Número", {txtNumero});
    txtUsuario = texto("txtUsuario", "USUARIO");
    txtDataCriacao = texto("txtDataCriacao", "DATA_CRIACAO");
    registry::LinhaRotulada(*this, "Criação", {txtUsuario, txtDataCriacao});
    txtUsuarioLeitura = texto("txtUsuarioLeitura", "USUARIO_LEITURA");
    txtDataLeitura = texto("txtDataLeitura", "DATA_LEITURA");
    registry::LinhaRotulada(*this, "Baixado", {txtUsuarioLeitura, txtDataLeitura});
    mmHistorico = new plat::DBMemo(QStringLiteral("mmHistorico"), body());
    mmHistorico->setDataField(lista, QStringLiteral("HISTORICO"));
    bodyLayout()->addWidget(mmHistorico, 1);
    FirstTabField = mmHistorico;
}

// A newer window may have taken over the global pointer, so it is cleared only while it still
// names this one.
TF_Entidade2_Fornecedor_Ocorrencia::~TF_Entidade2_Fornecedor_Ocorrencia() {
    if (F_Entidade2_Fornecedor_Ocorrencia == this)
        F_Entidade2_Fornecedor_Ocorrencia = nullptr;
}

// A note already read stays as its reader found it.
void TF_Entidade2_Fornecedor_Ocorrencia::FormShow() {
    // The reader is tested at each showing, as the list may stand on another row by then; a
    // USUARIO_LEITURA of blanks counts as unread.
    TF_DetailGrid2::FormShow();
    mmHistorico->setEnabled(Campo(lista_, "USUARIO_LEITURA").asString().trimmed().isEmpty());
}

}  // namespace roles
