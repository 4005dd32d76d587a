// The client's collection satellites: the save-the-client-first rule of each
// action, collection instructions and species, occurrences with their
// attachments, and the sales agents with their exclusion and reactivation.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "ClienteCobrancaFixture.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/U_Entidade2_Cliente_Agente.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"

namespace clientecobrancasatelitetest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Agente;
using registry::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca;
using registry::TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;
using registry::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Form names under which the driver hands over an editor. contaEditores() casts each one to
// TF_DetailGrid2, so a form added here must derive from it.
const char* const kEditores[] = {"F_Entidade2_Cliente_Local_Entrega", "F_Entidade2_Cliente_Agente",
                                 "F_Entidade2_Cliente_Itens_Instrucao_Cobranca",
                                 "F_Entidade2_Cliente_Detalhe_Especie_Cobranca",
                                 "F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"};

class ClienteCobrancaSateliteTest : public clientecobranca::ClienteCobrancaTest {
  protected:
    // Every editor shown is counted and left without saving.
    void contaEditores(ScriptedModalDriver& driver, int& editores) {
        // The handlers keep a reference to the counter, so it must stay alive for as long as the
        // driver can show a form. Each handler is registered under its own name, but all add to
        // the same count.
        for (const char* nome : kEditores)
            driver.on(QString::fromLatin1(nome), [&editores](plat::Form& f) {
                ++editores;
                auto& e = static_cast<forms::TF_DetailGrid2&>(f);
                // An editor may arrive with its row in insert or edit. Cancelling first drops that
                // row, so closing with mrCancel leaves nothing half written in the client's list.
                if (e.MainTable && e.MainTable->editing())
                    e.MainTable->cancel();
                f.setModalResult(plat::mrCancel);
            });
    }
    // Gives client 19921 one row in each satellite list, so that the change and delete actions
    // have something to act on. The agent is 4511, the one that is no longer blocked.
    void umaLinhaDeCada() {
        sql("insert into talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, "
            "codigo_local) values (4501, 19921, '4501')");
        sql("insert into talda_fin.instrucao_cliente values (4501, 19921, 4551, null)");
        sql("insert into talda_fin.especie_cobranca_cliente (id_especie_cobranca_cliente, "
            "codigo_cliente, id_especie_cobranca, padrao) values (4501, 19921, 4541, 1)");
        sql("insert into talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, "
            "codigo_cliente, data, tipo_consulta, historico) values (4501, 19921, now(), 'O', "
            "'NOTA')");
        sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
            "codigo_cliente, codigo_representante) values (4501, 19921, 4511)");
    }
};

// Runs each of the twelve buttons twice, once with a client that cannot be saved and once with one
// that can, 24 runs in all. The satellite rows are inserted once, before the loop, so no run may
// use them up.
TEST_F(ClienteCobrancaSateliteTest, EachActionSavesTheClientFirstAsItsRuleSays) {
    umaLinhaDeCada();
    // Reading a row: SpeedButton10 is {true, true, true}. With a refused save it stops, so no
    // question comes; with an accepted one it asks about the delete and the client ends up in edit
    // again. SpeedButton2 is all false: its editor opens even after a refused save, and after an
    // accepted one the client stays out of edit.
    const struct {
        const char* botao;
        bool pergunta;     // answers with a question instead of an editor
        bool paraNaFalha;  // a refused save stops the action
        bool editaDepois;  // the client is put back into editing
    } casos[] = {
        {"SpeedButton2", false, false, false},  {"SpeedButton4", false, false, false},
        {"SpeedButton1", false, true, false},   {"SpeedButton7", false, true, true},
        {"SpeedButton9", false, true, true},    {"SpeedButton10", true, true, true},
        {"SpeedButton11", false, false, true},  {"SpeedButton12", false, false, true},
        {"SpeedButton13", true, false, true},   {"SpeedButton14", false, false, false},
        {"SpeedButton15", false, false, false}, {"SpeedButton16", true, false, false},
    };
    for (const auto& c : casos) {
        for (const bool falha : {true, false}) {
            SCOPED_TRACE(std::string(c.botao) +
                         (falha ? " gravação recusada" : " gravação aceita"));
            ScriptedModalDriver driver;
            int editores = 0;
            contaEditores(driver, editores);
            // False just when the save is refused and the action respects that. The expected
            // question and the expected number of editors both hang on it.
            const bool segue = !(falha && c.paraNaFalha);
            abre(driver, [&](TF_Entidade2_Cliente& t) {
                // The agents' page may be missing from the screen, so it is brought to the front
                // only if it exists.
                if (t.tsAgentes)
                    t.PageControl1->setActivePage(t.tsAgentes);
                // Situation 999 gets the client's save refused with the message expected below; 1
                // is the situation the fixture gave the client, so that save goes through.
                poe(t, "CODIGO_SITUACAO", falha ? QStringLiteral("999") : QStringLiteral("1"));
                // CONTATO is the probe: it is empty in the seeded row, so finding "Maria" in the
                // table afterwards proves that the click saved the client.
                poe(t, "CONTATO", QStringLiteral("Maria"));
                ScriptedDialogs dialogs;
                if (falha)
                    dialogs.expect(QStringLiteral("A situação do cliente não pode ser nula."));
                // The answer is No so that the row survives for the next runs. A question that
                // comes after a refused save, where the action should stop, is not announced here.
                if (c.pergunta && segue)
                    dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrNo);
                testsupport::userClick(botao(t, c.botao));
                EXPECT_FALSE(dialogs.pending());
                // A refused save leaves the client in edit with what was typed. After an accepted
                // one it is in edit only if the action puts it back.
                EXPECT_EQ(t.qryCliente.editing(), falha || c.editaDepois);
            });
            // The condition groups as (!pergunta && segue) ? 1 : 0. SpeedButton1 with a refused
            // save gives 0, with an accepted one 1; SpeedButton13 gives 0 both times because it
            // asks instead.
            EXPECT_EQ(editores, !c.pergunta && segue ? 1 : 0);
            EXPECT_EQ(sql("select coalesce(contato, '-') from talda_fin.cliente "
                          "where codigo_cliente = 19921"),
                      falha ? "-" : "Maria");
            // Clears the probe. Otherwise the "Maria" of an accepted run would still be there when
            // the next button's refused run expects "-".
            sql("update talda_fin.cliente set contato = null");
        }
    }
}

// One visit to the editor makes three attempts to save: 4543 as default, 4542 as default, and 4542
// without the flag. Only the last may close the editor.
TEST_F(ClienteCobrancaSateliteTest, ASecondDefaultSpeciesAndAForbiddenOneAreRefusedInTheEditor) {
    // The client already has 4541 as default, which is what makes 4542 a second one later on.
    sql("insert into talda_fin.especie_cobranca_cliente (id_especie_cobranca_cliente, "
        "codigo_cliente, id_especie_cobranca, padrao) values (4501, 19921, 4541, 1)");
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Detalhe_Especie_Cobranca"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(f);
        plat::DataSet& q = *e.MainTable;
        EXPECT_EQ(campo(q, "PADRAO").asInteger(), 0);
        ScriptedDialogs dialogs;
        // A species that may not be a default.
        campo(q, "ID_ESPECIE_COBRANCA").setValue(4543);
        campo(q, "PADRAO").setValue(1);
        dialogs.expect(
            QStringLiteral("A Espécie de cobrança 4543 - DINHEIRO, não possui "
                           "permissão para ser utilizada como padrão! Por favor, "
                           "verifique!"));
        testsupport::userClick(e.B_Grava);
        // Anything but mrOk means the editor has not closed as saved, so the test can go on
        // correcting the same row.
        EXPECT_NE(e.modalResult(), plat::mrOk);
        // Still in Insert: the species was refused before the row was posted. After the second
        // refusal the test asks just for editing(), since by then the row has been posted once.
        EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
        // A second default: refused after the post, the row back in edit.
        campo(q, "ID_ESPECIE_COBRANCA").setValue(4542);
        // Setting the field from code does not leave the edit, so its exit handler is called by
        // hand to fill in the columns looked up from the species.
        e.DBEdit3Exit();
        EXPECT_EQ(campo(q, "TIPO_COBRANCA").asString(), QStringLiteral("Carteira"));
        dialogs.expect(
            QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de "
                           "Cobrança como padrão!"));
        testsupport::userClick(e.B_Grava);
        EXPECT_NE(e.modalResult(), plat::mrOk);
        EXPECT_TRUE(q.editing());
        EXPECT_EQ(campo(q, "ID_ESPECIE_COBRANCA").asInteger(), 4542);
        // Not a default: saved, and the list says "Não" at once.
        campo(q, "PADRAO").setValue(0);
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(e.modalResult(), plat::mrOk);
        EXPECT_EQ(campo(q, "DESCRICAO_PADRAO").asString(), QStringLiteral("Não"));
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "SpeedButton11"));
        EXPECT_EQ(t.Q_Especie_Cobranca.recordCount(), 2);
    });
    // The table holds the old default and the new row without the flag; the refused attempts left
    // nothing, neither 4543 nor a second padrao of 1.
    EXPECT_EQ(sql("select string_agg(id_especie_cobranca || ':' || padrao, ' ' order by "
                  "id_especie_cobranca) from talda_fin.especie_cobranca_cliente"),
              "4541:1 4542:0");
}

TEST_F(ClienteCobrancaSateliteTest, AnInstructionCarryingAValueClosesTheComplement) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(f);
        plat::DataSet& q = *e.MainTable;
        // The order is deliberate. 4552 has tipo_complemento 'V' and closes the complement; 4551
        // has 'N' and must open it again. Ending on 4551 leaves the field open for the text typed
        // after the loop, and the description checked there is that of the last case.
        const struct {
            int instrucao;
            bool complemento;
        } casos[] = {{4552, false}, {4551, true}};
        for (const auto& c : casos) {
            campo(q, "CODIGO_INSTRUCAO_COBRANCA").setValue(c.instrucao);
            e.DBEdit3Exit();
            EXPECT_EQ(e.DBEdit5->isEnabled(), c.complemento) << c.instrucao;
        }
        EXPECT_EQ(campo(q, "DESCRICAO").asString(), QStringLiteral("PROTESTAR"));
        campo(q, "COMPLEMENTO").setValue(QStringLiteral("EM 5 DIAS"));
        testsupport::userClick(e.B_Grava);
        EXPECT_EQ(e.modalResult(), plat::mrOk);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "SpeedButton7"));
        // Written in the party's transaction, not committed.
        if (modulo().inTransaction()) {
            // Meaningful only while a transaction is open: the other session must not see the row
            // yet. Without a transaction the row would already be visible, so the check is
            // skipped.
            EXPECT_EQ(outra("select count(*) from talda_fin.instrucao_cliente"), "0");
        }
        EXPECT_EQ(t.Q_Instrucao_Cliente.recordCount(), 1);
    });
    EXPECT_EQ(sql("select codigo_instrucao_cobranca || ':' || complemento from "
                  "talda_fin.instrucao_cliente"),
              "4551:EM 5 DIAS");
}

TEST_F(ClienteCobrancaSateliteTest, AClickOnAColumnTitleSortsTheList) {
    // Seeded so that the opening order, PROTESTAR before NAO RECEBER, is not alphabetical. The
    // first click then has a visible effect.
    sql("insert into talda_fin.instrucao_cliente values (4501, 19921, 4551, null), "
        "(4502, 19921, 4552, null)");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid6"));
        // Asserted, not just expected, because the handler is called directly a few lines below.
        ASSERT_TRUE(grade->onTitleClick);
        EXPECT_EQ(campo(t.Q_Instrucao_Cliente, "DESCRICAO").asString(),
                  QStringLiteral("PROTESTAR"));
        const plat::GridColumn descricao(QStringLiteral("DESCRICAO"));
        // The first click sorts upwards, N before P, and the second on the same title turns the
        // order round, so PROTESTAR is first again.
        grade->onTitleClick(*grade, descricao);
        EXPECT_EQ(campo(t.Q_Instrucao_Cliente, "DESCRICAO").asString(),
                  QStringLiteral("NAO RECEBER"));
        grade->onTitleClick(*grade, descricao);
        EXPECT_EQ(campo(t.Q_Instrucao_Cliente, "DESCRICAO").asString(),
                  QStringLiteral("PROTESTAR"));
        // For the remaining lists it is enough that a handler is attached. Inside this loop outra
        // is the grid's name and hides the fixture's query helper.
        for (const char* outra : {"DBGrid7", "DBGrid10", "DBGrid11", "DBGrid12", "DBGrid17"})
            EXPECT_TRUE(t.satelite(QString::fromLatin1(outra))->onTitleClick) << outra;
    });
}

// Follows a file from disk through the editor into the table and compares hashes at the end, so
// that a single changed byte would fail the test.
TEST_F(ClienteCobrancaSateliteTest, ANewOccurrenceStoresItselfThenItsFileByteForByte) {
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/consulta serasa.pdf");
    // The content is chosen to break when treated as text: a zero byte, bytes that are not valid
    // UTF-8 and a CR LF pair. The length is given because append() would otherwise stop at a zero.
    // In a UTF-8 source the last literal has 13 bytes, á counting two, so 14 also takes its
    // closing zero: 9 + 1 + 14 = 24 bytes.
    QByteArray bytes("%PDF-1.4\n");
    bytes.append('\0');
    bytes.append("\xff\xfe binário\r\n", 14);
    {
        // The inner block closes the file, and so writes it out, before the editor reads it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Taken from the server's clock in whole seconds, before the editor opens. The year comes
    // first and each part has a fixed width, so comparing the texts compares the times.
    const QString antes =
        QString::fromStdString(sql("select to_char(localtimestamp(0), 'YYYY-MM-DD HH24:MI:SS')"));
    ScriptedModalDriver driver;
    driver.on(
        QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(f);
            plat::DataSet& q = *e.MainTable;
            EXPECT_EQ(campo(q, "TIPO_CONSULTA").asString(), QStringLiteral("O"));
            // Item 4 of the radio group belongs to type 'O', the one a new occurrence starts with;
            // the list later shows it as "Outras".
            EXPECT_EQ(e.rgTipoOcorrencia->itemIndex(), 4);
            EXPECT_GE(campo(q, "DATA").asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      antes);
            EXPECT_TRUE(e.btnArquivo->isEnabled());
            campo(q, "HISTORICO").setValue(QStringLiteral("CONSULTA FEITA"));
            ScriptedDialogs dialogs;
            // Announced before the click, because the file dialog is answered while the click is
            // still running.
            dialogs.expectOpenFile(caminho);
            testsupport::userClick(e.btnArquivo);
            EXPECT_FALSE(dialogs.pending());
            // Only the file's name is kept, without its folder; the space in it must survive.
            EXPECT_EQ(campo(q, "NOME_ARQUIVO").asString(), QStringLiteral("consulta serasa.pdf"));
            testsupport::userClick(e.B_Grava);
        });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "SpeedButton14"));
        EXPECT_EQ(t.Q_Ocorrencia.recordCount(), 1);
        EXPECT_EQ(campo(t.Q_Ocorrencia, "DESC_TIPO_CONSULTA").asString(), QStringLiteral("Outras"));
    });
    // Read from the other session, so both the row and its file have been committed. The database
    // hashes the stored column itself and Qt hashes the bytes in memory.
    EXPECT_EQ(
        outra("select historico || '|' || nome_arquivo || '|' || tipo_consulta || '|' || "
              "encode(sha256(arquivo_ocorrencia), 'hex') from talda_fin.ocorrencia_cliente"),
        "CONSULTA FEITA|consulta serasa.pdf|O|" +
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString());
}

TEST_F(ClienteCobrancaSateliteTest, ASefazOccurrenceIsReadOnlyAndCannotBeDeleted) {
    // Type 'Z' is what locks the occurrence: the editor opens it read-only and the list refuses to
    // delete it.
    sql("insert into talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, "
        "codigo_cliente, data, tipo_consulta, historico) values (4501, 19921, now(), 'Z', "
        "'SITUACAO CADASTRAL')");
    ScriptedModalDriver driver;
    int editores = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"),
              [&](plat::Form& f) {
                  ++editores;
                  auto& e = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(f);
                  EXPECT_TRUE(e.dedtData->isReadOnly());
                  EXPECT_FALSE(e.rgTipoOcorrencia->isEnabled());
                  EXPECT_TRUE(e.memHistorico->isReadOnly());
                  // A new one from here is writable again.
                  e.MainTable->cancel();
                  // The opened row is cancelled first, then a new one is started in the same
                  // editor. This shows that the locks are set again for each row and do not stay
                  // from the last one.
                  testsupport::userClick(e.B_Novo);
                  EXPECT_FALSE(e.dedtData->isReadOnly());
                  EXPECT_TRUE(e.rgTipoOcorrencia->isEnabled());
                  e.MainTable->cancel();
                  f.setModalResult(plat::mrCancel);
              });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid8"));
        grade->onDblClick(*grade);
        ScriptedDialogs dialogs;
        // A message without a question: the delete ends here, and the row count after the screen
        // has closed confirms it.
        dialogs.expect(
            QStringLiteral("Operação não Permitida! Não é possivel excluir uma "
                           "ocorrência do Tipo Ocorrência Sefaz."));
        item(grade, "Ctrl+Del")->click();
        EXPECT_FALSE(dialogs.pending());
    });
    // The checks inside the handler run only if the editor is shown, so the count proves that they
    // did.
    EXPECT_EQ(editores, 1);
    EXPECT_EQ(sql("select count(*) from talda_fin.ocorrencia_cliente"), "1");
}

TEST_F(ClienteCobrancaSateliteTest, AUserWithoutTheRightAndAClientWithoutRegionGetTheirMessages) {
    // No where clause: the right is taken from every employee, the session's user among them.
    sql("update talda_rh.funcionario set permite_incluir_agente = 0");
    ScriptedModalDriver driver;
    int editores = 0;
    contaEditores(driver, editores);
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes "
                                      "de Vendas!"),
                       plat::mrOk, QStringLiteral("Atenção"));
        testsupport::userClick(botao(t, "SpeedButton1"));
        EXPECT_FALSE(dialogs.pending());
        // Exactly one dialog so far: the refusal was not followed by another message.
        EXPECT_EQ(dialogs.log.size(), 1u);
        // Without a region, the agent look-up does not open.
        t.qryCliente.edit();
        campo(t.qryCliente, "SEQUENCIAL_REGIAO_VENDA").setValue(plat::Value());
        t.Q_ClienteRepresentante.close();
        t.Q_ClienteRepresentante.open();
        // The button has just refused to open the editor, so the new link is started directly on
        // the list. The agent's search can then be tried without the editor.
        t.Q_ClienteRepresentante.insert();
        dialogs.expect(QStringLiteral("Informe a Região de Venda para o Cliente!"));
        testsupport::userClick(t.F_Agente->b_agente);
        EXPECT_FALSE(dialogs.pending());
        // Drops the started link, so the screen closes without a row waiting to be written.
        t.Q_ClienteRepresentante.cancel();
    });
    EXPECT_EQ(editores, 0);
}

// A link is not deleted but stamped with user and time, which takes it off the list. Adding the
// same agent again clears the stamp on the old row.
TEST_F(ClienteCobrancaSateliteTest, ExcludingStampsTheLinkAndAddingTheAgentAgainReactivatesIt) {
    sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
        "codigo_cliente, codigo_representante) values (4501, 19921, 4511)");
    ScriptedModalDriver driver;
    int editores = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](plat::Form& f) {
        ++editores;
        auto& e = static_cast<TF_Entidade2_Cliente_Agente&>(f);
        plat::DataSet& q = *e.MainTable;
        // The agent can be typed because this is a new link; when an existing link is changed the
        // field is closed.
        EXPECT_TRUE(e.DBEdit1->isEnabled());
        campo(q, "CODIGO_REPRESENTANTE").setValue(4511);
        e.DBEdit1Exit();
        EXPECT_EQ(campo(q, "FANTASIA").asString(), QStringLiteral("AG4511"));
        testsupport::userClick(e.B_Grava);
        EXPECT_EQ(e.modalResult(), plat::mrOk);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        t.PageControl1->setActivePage(t.tsAgentes);
        ASSERT_EQ(t.Q_ClienteRepresentante.recordCount(), 1);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "SpeedButton3"));
        // The list is empty although the row is still in the table, as the next query shows by
        // reading its stamp. PostgreSQL writes a true condition as "t".
        EXPECT_EQ(t.Q_ClienteRepresentante.recordCount(), 0);
        EXPECT_EQ(sql("select usuario_exclusao = session_user and data_exclusao > now() - "
                      "interval '1 minute' from talda_fin.cliente_representante"),
                  "t");
        testsupport::userClick(botao(t, "SpeedButton1"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.Q_ClienteRepresentante.recordCount(), 1);
    });
    EXPECT_EQ(editores, 1);
    // The old link is back, committed; no new row.
    EXPECT_EQ(outra("select string_agg(id_cliente_representante || ':' || "
                    "coalesce(usuario_exclusao, '-'), ' ') from talda_fin.cliente_representante"),
              "4501:-");
}

TEST_F(ClienteCobrancaSateliteTest, ThePeriodicityShowsItsDaysAndADailyLinkKeepsNone) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_Agente&>(f);
        plat::DataSet& q = *e.MainTable;
        // Agent 4512 serves the client's region but is still blocked, so it is the block that
        // brings the message.
        campo(q, "CODIGO_REPRESENTANTE").setValue(4512);
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"));
        e.DBEdit1Exit();
        EXPECT_FALSE(dialogs.pending());
        // Weekly shows one weekday, fortnightly two, monthly the day of the month with its label,
        // daily none. Ending on 'D' leaves the link daily for the save below.
        const struct {
            const char* periodicidade;
            bool semana, semana2, mes;
        } casos[] = {{"S", true, false, false},
                     {"B", true, true, false},
                     {"M", false, false, true},
                     {"D", false, false, false}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.periodicidade);
            campo(q, "PERIODICIDADE_VISITA").setValue(QString::fromLatin1(c.periodicidade));
            // Setting the field does not click the radio group, so its handler is called by hand
            // to show and hide the day fields.
            e.rgPeriodicidadeVisitaClick();
            // isVisibleTo() asks about the control within its form, so the answer does not depend
            // on whether the form itself is on the screen.
            EXPECT_EQ(e.DBComboBox1->isVisibleTo(&e), c.semana);
            EXPECT_EQ(e.DBComboBoxDias2->isVisibleTo(&e), c.semana2);
            EXPECT_EQ(e.DBComboBoxDiaMes->isVisibleTo(&e), c.mes);
            EXPECT_EQ(e.LBL_DiaMes->isVisibleTo(&e), c.mes);
        }
        EXPECT_EQ(campo(q, "DESCRICAO_PERIODICIDADE").asString(), QStringLiteral("Diário"));
        // The message does not stop the save; leaving the agent's edit repeats it.
        dialogs.expect(
            QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"));
        // Days are filled in although the link is daily. The save must drop them, which the last
        // query shows as three dashes: "4512:D:---".
        campo(q, "DESC_DIA_VISITA").setValue(QStringLiteral("Terça"));
        campo(q, "DIA_MES_VISITA").setValue(12);
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
    });
    abre(driver,
         [&](TF_Entidade2_Cliente& t) { testsupport::userClick(botao(t, "SpeedButton1")); });
    EXPECT_EQ(outra("select codigo_representante || ':' || periodicidade_visita || ':' || "
                    "coalesce(dia_visita::text, '-') || coalesce(dia_visita2::text, '-') || "
                    "coalesce(dia_mes_visita::text, '-') from talda_fin.cliente_representante"),
              "4512:D:---");
}

TEST_F(ClienteCobrancaSateliteTest, AWeeklyLinkKeepsItsDayAndAnInactivePartyOnlyLooks) {
    // Weekly, with weekday 3 but also a day of the month, 15, which does not belong to that
    // periodicity. Saving must keep the first and clear the second.
    sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
        "codigo_cliente, codigo_representante, periodicidade_visita, dia_visita, "
        "dia_mes_visita) values (4501, 19921, 4511, 'S', 3, 15)");
    ScriptedModalDriver driver;
    int vezes = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Agente"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_Agente&>(f);
        plat::DataSet& q = *e.MainTable;
        // The same handler serves both openings: the first changes and saves the link, the second
        // finds the party inactive and can just look.
        if (vezes++ == 0) {
            // Changing a link keeps its agent.
            EXPECT_FALSE(e.DBEdit1->isEnabled());
            EXPECT_FALSE(e.b_agente->isEnabled());
            EXPECT_EQ(campo(q, "DESC_DIA_VISITA").asString(), QStringLiteral("Terça"));
            // Weekdays are typed by name and stored by number: 3 reads as "Terça" and "Sexta" is
            // written as 6, which gives "6:-" at the end.
            campo(q, "DESC_DIA_VISITA").setValue(QStringLiteral("Sexta"));
            testsupport::userClick(e.B_Grava);
            return;
        }
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.DBEdit2->isReadOnly());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        q.cancel();
        f.setModalResult(plat::mrCancel);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        t.PageControl1->setActivePage(t.tsAgentes);
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid1"));
        grade->onDblClick(*grade);
        if (!detalhe->qryEntidade.editing())
            detalhe->qryEntidade.edit();
        // Changed in the open party's dataset without posting it, so the second opening has to go
        // by the value on the screen.
        campo(detalhe->qryEntidade, "ATIVA").setValue(0);
        item(grade, "Enter")->click();
    });
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(sql("select dia_visita || ':' || coalesce(dia_mes_visita::text, '-') from "
                  "talda_fin.cliente_representante"),
              "6:-");
}

// Tries every way into the editors from four lists: three short-cuts and a double click on each,
// 16 attempts. Rows exist in all four, so an empty list cannot be the reason that nothing opens.
TEST_F(ClienteCobrancaSateliteTest, TheReadOnlyScreenOpensNoCollectionEditor) {
    umaLinhaDeCada();
    ScriptedModalDriver driver;
    int editores = 0;
    contaEditores(driver, editores);
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            t.PageControl1->setActivePage(t.tsAgentes);
            ScriptedDialogs dialogs;
            for (const char* grade : {"DBGrid6", "DBGrid7", "DBGrid8", "DBGrid1"}) {
                SCOPED_TRACE(grade);
                plat::DBGrid* g = t.satelite(QString::fromLatin1(grade));
                for (const char* atalho : {"Ins", "Enter", "Ctrl+Del"})
                    item(g, atalho)->click();
                g->onDblClick(*g);
            }
            for (const char* nome :
                 {"SpeedButton7", "SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton12",
                  "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton16",
                  "SpeedButton1", "SpeedButton8", "SpeedButton3"})
                EXPECT_FALSE(botao(t, nome)->isEnabled()) << nome;
            // Not even a message or a delete question may appear; the actions simply do nothing.
            EXPECT_TRUE(dialogs.log.empty());
        },
        true);
    EXPECT_EQ(editores, 0);
    // The agent's link is still there without an exclusion stamp, so Ctrl+Del on DBGrid1 did not
    // take effect either.
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente_representante where data_exclusao "
                  "is null"),
              "1");
}

}  // namespace

}  // namespace clientecobrancasatelitetest
