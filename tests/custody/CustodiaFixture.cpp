#include "custody/CustodiaFixture.h"

#include <QFile>

#include "support/TestDatabase.h"

namespace custodytest {

// Bank, agency, digit, clearing house, cheque, type, digit, account, digit.
const char* const kCmc7[3] = {
    "237123470180001015200001234566",
    "001345620180045125900009876541",
    "341078960181200335600012345674",
};

void loadBatch(PGconn* c) {
    testsupport::exec(c, R"(
        insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa Um');
        insert into talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome)
        values (1, 1001, 'J', '12.345.678/0001-95', 'Cliente Empresa'),
               (2, 1002, 'F', '123.456.789-09', 'Cliente Pessoa');
        insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, tipo_pessoa)
        values (1, 1001, 'Cliente Empresa', 'J'), (2, 1002, 'Cliente Pessoa', 'F');
        insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente,
               codigo_cliente_emitente, numero_cheque, codigo_barra, valor, data, vencimento, custodia)
        values (1, 1, 1001, 1001, 101, '237123470180001015200001234566', 1234.56, '2024-03-01', '2024-04-15', 1),
               (2, 1, 1001, 1002, 4512, '001345620180045125900009876541', 500.00, '2024-03-01', '2024-05-02', 1),
               (3, 1, 1002, null, 120033, '341078960181200335600012345674', 89.90, '2024-03-02', '2024-06-10', 1);
        insert into talda_fin.custodia_cheque (id_custodia_cheque, codigo_empresa, data, data_envio,
               codigo_agencia, numero_conta, digito, codigo_empresa_custodia, codigo_filial_custodia)
        values (7, 1, '2024-03-04', '2024-03-04 14:05:09', 512, 98765, '4', 4021, 1);
        insert into talda_fin.custodia_cheque_item (id_custodia_cheque_item, id_custodia_cheque,
               sequencial_cheque_pre)
        values (11, 7, 1), (12, 7, 2), (13, 7, 3);
        insert into talda_fin.custodia_cheque_retorno (id_custodia_cheque_retorno, codigo_empresa,
               data, nome_arquivo, codigo_agencia, numero_conta)
        values (5, 1, '2024-03-05', 'RET0305.RET', 512, 98765);)");
}

QByteArray expectedRemittance() {
    const QString header = QStringLiteral("0")  // 1 record type
                           + "20240304"         // 2-9 send date
                           + "CUSTODIA"         // 10-17
                           + "00000"            // 18-22
                           + "004021"           // 23-28 custody company
                           + "140509"           // 29-34 send time
                           + "237"              // 35-37
                           + "00512"            // 38-42 agency
                           + "0000000098765"    // 43-55 account
                           + "4"                // 56 account digit
                           + " "                // 57
                           + "00001"            // 58-62 custody branch
                           + QString(118, ' ')  // 63-180
                           + "0000000001"       // 181-190 line
                           + QString(60, ' ');  // 191-250
    struct Cheque {
        const char* cmc7Parts[8];  // 9-11, 1-3, 4-7, 19, 20-29 (N 12), 8, 12-17, 30
        const char* valor;
        const char* tipo;  // C(18)
        const char* data;
        const char* vencimento;
        const char* documento;  // 67-82
        const char* item;
        const char* tipoEmitente;
        const char* linha;
    } cheques[] = {
        {{"018", "237", "1234", "2", "000000123456", "7", "000101", "6"},
         "00000000000123456",
         "5",
         "20240301",
         "20240415",
         "0123456780000195",
         "0000000000011",
         "0004",
         "0000000002"},
        {{"018", "001", "3456", "9", "000000987654", "2", "004512", "1"},
         "00000000000050000",
         "5",
         "20240301",
         "20240502",
         "1234567890000009",
         "0000000000012",
         "0004",
         "0000000003"},
        {{"018", "341", "0789", "6", "000001234567", "6", "120033", "4"},
         "00000000000008990",
         "5",
         "20240302",
         "20240610",
         "0000000000000000",
         "0000000000013",
         "0006",
         "0000000004"},
    };
    QStringList records{header};
    for (const Cheque& ch : cheques) {
        QString r = QStringLiteral("1");  // 1
        for (const char* part : ch.cmc7Parts)
            r += part;            // 2-32
        r += QString(ch.valor)    // 33-49 amount
             + ch.tipo            // 50 cheque type
             + ch.data            // 51-58
             + ch.vencimento      // 59-66
             + ch.documento       // 67-82 issuer document
             + "000"              // 83-85
             + QString(20, '0')   // 86-105
             + "0000007"          // 106-112 batch
             + "000"              // 113-115
             + ch.tipoEmitente    // 116-119
             + "000000000007"     // 120-131 batch
             + ch.item            // 132-144 item
             + QString(36, ' ')   // 145-180
             + ch.linha           // 181-190
             + QString(60, ' ');  // 191-250
        records << r;
    }
    records << QStringLiteral("9")        // 1
                   + "20240304"           // 2-9
                   + "CUSTODIA"           // 10-17
                   + "000000003"          // 18-26 cheques
                   + "00000000000182446"  // 27-43 total 1.824,46
                   + QString(137, ' ')    // 44-180
                   + "0000000005"         // 181-190 lines
                   + QString(60, ' ');    // 191-250
    return (records.join("\r\n") + "\r\n").toLatin1();
}

Linha cabecalhoRetorno(const QString& agencia, const QString& conta, const QString& compe) {
    return Linha().at(1, "0").at(48, agencia).at(56, conta).at(78, compe);
}

Linha detalheRetorno(const QString& cmc7, const QString& chave) {
    auto c = [&cmc7](int from, int to) { return cmc7.mid(from - 1, to - from + 1); };
    return Linha()
        .at(1, c(9, 11))
        .at(4, c(1, 3))
        .at(7, c(4, 7))
        .at(11, c(8, 8))
        .at(12, "00" + c(20, 29))
        .at(24, c(19, 19))
        .at(25, c(12, 17))
        .at(31, c(30, 30))
        .at(51, c(18, 18))
        .at(132, chave);
}

Linha trailerRetorno() {
    return Linha().at(1, QString(47, '9'));
}

QList<Linha> retornoDoLote() {
    return {cabecalhoRetorno(),
            detalheRetorno(kCmc7[0], "0000000000011"),
            detalheRetorno(kCmc7[1], "0000000000012"),
            detalheRetorno(kCmc7[2], "             "),
            trailerRetorno(),
            Linha()};
}

void writeFile(const QString& path, const QList<Linha>& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const Linha& l : lines)
        f.write(l.text().toLatin1() + "\r\n");
}

}  // namespace custodytest
