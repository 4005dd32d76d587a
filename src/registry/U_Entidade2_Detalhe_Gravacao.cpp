/*
 * Saves the party row and carries its identity into the rows of its roles as one unit.
 * GravaEntidade checks the CEP, then aplicaEntidade posts the row, applies it behind a savepoint,
 * refills the shared Entidade record and hands over to copiaParaPapeis, which walks the list built
 * by copiasIdentidade. Cached changes are confirmed after the writes they belong to have
 * succeeded, so a refusal can still be undone in both the database and the queries. A transaction
 * may be started here, but it is not committed here.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Detalhe_Interno.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// The entity detail's save path: the party row, then its identity copied
// to the rows of its roles.

namespace registry {

using namespace entidade_interno;

namespace {

// The detail unit's own copy of the party, refreshed at every save.
TEntidade Entidade;

// The identity and address a client, a supplier and an agent row copy from
// the party; only the names of the document and trade-name columns differ.
void poeIdentidade(plat::DataSet& q, const TEntidade& e, const char* documento,
                   const char* inscricao, const char* fantasia = "NOME_FANTASIA") {
    poeEntidade(q, "TIPO_PESSOA", e.TipoPessoa);
    poeEntidade(q, documento, e.CGC);
    poeEntidade(q, inscricao, e.IE);
    poeEntidade(q, "RAZAO_SOCIAL", e.Nome);
    poeEntidade(q, fantasia, e.Fantasia);
    poeEntidade(q, "CEP", e.CEP);
    poeEntidade(q, "ENDERECO", e.Endereco);
    poeEntidade(q, "NUMERO", e.Numero);
    poeEntidade(q, "BAIRRO", e.Bairro);
    poeEntidade(q, "CIDADE", e.Cidade);
    poeEntidade(q, "UF", e.UF);
    poeEntidade(q, "CAIXA_POSTAL", e.CaixaPostal);
    poeEntidade(q, "E_MAIL", e.EMail);
    poeEntidade(q, "FONE", e.Fone);
    poeEntidade(q, "FAX", e.FAX);
}

// How a role's row takes the party's identity. Rows whose statement may
// change several rows (an employee of several companies) are written by it
// directly, since a cached change must touch exactly one row.
struct CopiaPapel {
    TTipoEntidade tipo;
    // Runs between edit() and post() on the role's query, so it may set fields but must not post.
    std::function<void(plat::Query&)> campos;
    // Null sends the row through applyUpdates; otherwise this statement's modify SQL is executed
    // in its place.
    plat::UpdateSql* variasLinhas = nullptr;
};

void escreveCopia(plat::Query& q, plat::UpdateSql* variasLinhas) {
    if (!variasLinhas) {
        q.applyUpdates();
        return;
    }
    plat::Query u;
    u.sql().setText(variasLinhas->modifySql().text());
    for (int i = 0; i < u.params().count(); ++i) {
        plat::Param& p = u.params()[i];
        // A parameter OLD_X is filled from field X, as mid(4) drops the four-character prefix.
        // Both kinds read the field after the post, so a column used as OLD_ must be one the copy
        // leaves unchanged.
        const bool antigo = p.name().startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        p.setValue(q.fieldByName(antigo ? p.name().mid(4) : p.name()).value());
    }
    u.execSql();
}

// What each role's row takes of the party: client, supplier, employee,
// agent and carrier (the other roles take nothing).
std::vector<CopiaPapel> copiasIdentidade(const TEntidade& e, plat::UpdateSql& funcionario) {
    // The lambdas hold references to e and funcionario, so the list must not outlive either. Its
    // order is the order in which the roles are written.
    return {
        {teCliente,
         [&](plat::Query& q) {
             // The client table spells its trade-name column with a Z, hence the explicit last
             // argument.
             poeIdentidade(q, e, "CGC", "INSCRICAO_ESTADUAL", "NOME_FANTAZIA");
             // The city code is not part of the party's data; it is looked up through the CEP
             // table from the party's CEP.
             poeEntidade(
                 q, "CODIGO_CIDADE",
                 frame::LookupValue(QStringLiteral("talda_fin.cidade c join talda_fin.cep p on "
                                                   "p.codigo_cidade = c.id_cidade"),
                                    QStringLiteral("c.id_cidade"), QStringLiteral("p.cep"),
                                    QString(), e.CEP));
         }},
        {teFornecedor, [&](plat::Query& q) { poeIdentidade(q, e, "CGC", "INSCRICAO_ESTADUAL"); }},
        {teFuncionario,
         [&](plat::Query& q) {
             poeEntidade(q, "NOME", e.Nome);
             // An invalid date is written as an empty value, which clears the column instead of
             // storing a meaningless date.
             poeEntidade(
                 q, "DATA_NASCIMENTO",
                 e.DataNascimento.isValid() ? plat::Value(e.DataNascimento) : plat::Value());
         },
         &funcionario},
        {teRepresentante,
         [&](plat::Query& q) {
             poeIdentidade(q, e, "CGC_CPF", "INSCRICAO_ESTADUAL_RG");
             poeEntidade(q, "FONE_CELULAR", e.Celular);
         }},
        {teTransportadora,
         [&](plat::Query& q) {
             // The carrier row is filled by hand because it takes no person type, trade name, post
             // box or e-mail, and its telephone column is TELEFONE.
             poeEntidade(q, "RAZAO_SOCIAL", e.Nome);
             poeEntidade(q, "ENDERECO", e.Endereco);
             poeEntidade(q, "NUMERO", e.Numero);
             poeEntidade(q, "BAIRRO", e.Bairro);
             poeEntidade(q, "CIDADE", e.Cidade);
             poeEntidade(q, "CEP", e.CEP);
             poeEntidade(q, "UF", e.UF);
             poeEntidade(q, "CGC", e.CGC);
             poeEntidade(q, "INSCRICAO_ESTADUAL", e.IE);
             poeEntidade(q, "TELEFONE", e.Fone);
             poeEntidade(q, "FAX", e.FAX);
         }},
    };
}

// Picks the most specific text available: the server's message for a database error, the message
// of the platform's own error, else what() read as UTF-8.
QString motivoFalhaCopia(const std::exception& e) {
    if (const auto* banco = dynamic_cast<const plat::DbError*>(&e))
        return banco->serverMessage();
    if (const auto* geral = dynamic_cast<const plat::Error*>(&e))
        return geral->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

// ---------------------------------------------------------------- save

bool TF_Entidade2_Detalhe::GravaEntidade() {
    // Index 2 is the foreign legal form, which may be saved with a CEP that is not found.
    const bool estrangeira = dbrgFormaJuridica->itemIndex() == 2;
    const QString cep = textoEntidade(qryEntidade, "CEP");
    // With the web service on, Consulta runs for a foreign party too, since it stands first in the
    // condition; its nonzero result then blocks nothing.
    if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) != 1) {
        if (!estrangeira) {
            plat::Query q;
            q.sql().setText(
                QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIN.CIDADE C, TALDA_FIN.CEP CEP\n"
                               " WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP"));
            q.paramByName(QStringLiteral("CEP")).setAsString(cep);
            q.open();
            if (q.isEmpty()) {
                frame::aviso(QStringLiteral("CEP não encontrado!"));
                return false;
            }
        }
    } else if (F_CEP->Consulta(cep) != 0 && !estrangeira) {
        frame::erro(QStringLiteral("CEP não encontrado!"));
        return false;
    }
    // Failures past this point leave through aborta or an exception, so true also covers the case
    // where nothing was pending.
    aplicaEntidade();
    return true;
}

// The party's row and the identity its roles copy are one save, in the
// party's transaction: a role that refuses the copy undoes the party's row.
void TF_Entidade2_Detalhe::aplicaEntidade() {
    if (qryEntidade.editing())
        qryEntidade.post();
    // Without a pending change to the party, the roles' rows are not touched either.
    if (!qryEntidade.updatesPending())
        return;
    // The transaction may already be open, since qryEntidadeBeforePost starts one for the farmer's
    // document.
    if (!frame::db().inTransaction())
        frame::db().startTransaction();
    plat::Savepoint marca(frame::db());
    try {
        qryEntidade.applyUpdates();
    } catch (const plat::DbError& e) {
        // The row goes back to edit mode so that the user can correct it and save again.
        qryEntidade.edit();
        // The constraint is recognised by its reported name or, failing that, by its name inside
        // the message text.
        if (e.qualifiedConstraintName().compare(QStringLiteral("TALDA_VEN.VEN0580_0009"),
                                                Qt::CaseInsensitive) == 0 ||
            e.message().contains(QStringLiteral("TALDA_VEN.VEN0580_0009"), Qt::CaseInsensitive)) {
            plat::messageBox(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."),
                             QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
            focaCampo(edtCPF_CNPJ);
        } else {
            frame::erro(QStringLiteral("Erro durante a gravação dos dados.\r") + e.serverMessage());
        }
        frame::aborta();
    } catch (...) {
        qryEntidade.edit();
        throw;
    }
    // Must come before copiaParaPapeis, which reads the values from Entidade and not from the
    // query.
    PegaDadosEntidade(Entidade);
    if (!copiaParaPapeis()) {
        // Undoes the party's row and the role rows already written, but keeps whatever the
        // transaction held before the savepoint.
        marca.rollback();
        qryEntidade.edit();
        frame::aborta();
    }
    marca.release();
    // Confirmed last, so that a failed copy leaves the party's cached change pending for the next
    // attempt.
    qryEntidade.commitUpdates();
    // The saved document becomes the reference against which the next post detects a change for
    // the farmer row.
    cpfCnpjLido_ = textoEntidade(qryEntidade, "CPF_CNPJ");
}

bool TF_Entidade2_Detalhe::copiaParaPapeis() {
    std::vector<plat::Query*> escritas;
    for (const CopiaPapel& c : copiasIdentidade(Entidade, usqlFuncionario)) {
        plat::Query& q = qryTipo(c.tipo);
        if (!papelMarcado(c.tipo) || !q.active() || q.isEmpty())
            continue;
        // Listed before the attempt, so that a role failing halfway is cancelled together with
        // those already done.
        escritas.push_back(&q);
        try {
            q.first();
            q.edit();
            c.campos(q);
            q.post();
            escreveCopia(q, c.variasLinhas);
        } catch (const std::exception& falha) {
            // Resets the queries alone; the database rows are undone by the caller's rollback when
            // this returns false.
            for (plat::Query* feita : escritas) {
                if (feita->editing())
                    feita->cancel();
                feita->cancelUpdates();
            }
            frame::erro(
                QStringLiteral("Não foi possível gravar os dados da entidade em %1. Nada foi "
                               "gravado.\r")
                    .arg(rbTipos[c.tipo]->text().remove(QLatin1Char('&'))) +
                motivoFalhaCopia(falha));
            return false;
        }
    }
    // Confirmation waits for the last role, because until then a later failure may still have to
    // cancel the earlier ones.
    for (plat::Query* feita : escritas)
        feita->commitUpdates();
    return true;
}

}  // namespace registry
