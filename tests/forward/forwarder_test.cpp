#include "forward/forwarder.h"
#include "support/kept_stations.h"
#include "support/mqtt_broker.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace ktr;
using test::KeptStations;
using test::MqttBroker;
using test::MqttListener;

namespace {

QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QString member(const QByteArray &json, const char *name)
{
    return objectOf(json)[QLatin1String(name)].toVariant().toString();
}

QString topic(const char *end)
{
    return QStringLiteral("north/") + QString::fromLatin1(end);
}

} // namespace

class ForwarderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { mosquitto_lib_init(); }
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_folder.reset(); }

    void targetsAreTakenApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // empty: it is refused
        QTest::addColumn<QString>("user");
        QTest::newRow("plain") << "mqtt://broker"
                               << "mqtt://broker:1883/ktrconfig"
                               << "";
        QTest::newRow("all") << "mqtts://me@b.example:99/a/b/"
                             << "mqtts://b.example:99/a/b"
                             << "me";
        QTest::newRow("encrypted") << "mqtts://[::1]"
                                   << "mqtts://[::1]:8883/ktrconfig"
                                   << "";
        QTest::newRow("a password") << "mqtt://me:secret@broker"
                                    << ""
                                    << "";
        QTest::newRow("another scheme") << "http://broker"
                                        << ""
                                        << "";
        QTest::newRow("no host") << "mqtt:///prefix"
                                 << ""
                                 << "";
        QTest::newRow("all topics") << "mqtt://broker/%23"
                                    << ""
                                    << "";
    }
    void targetsAreTakenApart()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, user);
        ForwardTarget target;
        const Status read = readForwardTarget(text, target);
        QCOMPARE(static_cast<bool>(read), !name.isEmpty());
        QCOMPARE(name.isEmpty() || (target.name() == name && target.user == user), true);
        QVERIFY(!read.message().contains(QLatin1String("secret")));
    }

    void aPasswordIsItsOwnersAlone()
    {
        const QString path = m_folder->filePath(QStringLiteral("password"));
        QVERIFY(test::writeFile(path, "pass word\r\nnot this\n"));
        QByteArray password;
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        QVERIFY(!readForwardPassword(path, password));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QVERIFY(readForwardPassword(path, password));
        QCOMPARE(password, "pass word");
    }

    void whatHappensReachesTheBrokerOnce()
    {
        needBroker();
        MqttBroker broker;
        broker.start();
        MqttListener listener(broker.port);
        QTRY_VERIFY_WITH_TIMEOUT(listener.isListening(), 30'000);
        const QString name = QStringLiteral("Well #3");
        const QString events = topic("stations/Well %233/events");
        {
            KeptStations list(m_folder->path());
            QVERIFY(list.opened);
            list.add(name);
            Forwarder forwarder(*list.mode, list.timers, {target(broker.port)});
            QTRY_COMPARE_WITH_TIMEOUT(listener.payloads(topic("keeper")).size(), 1, 30'000);
            QCOMPARE(member(listener.payloads(topic("keeper"))[0], "state"), "watching");
            list.say(0, "M,Alarm DI1 fail");
            QTRY_COMPARE_WITH_TIMEOUT(listener.payloads(topic("stations/Well %233/alarms")).size(), 1,
                                      30'000);
            QTRY_COMPARE_WITH_TIMEOUT(listener.payloads(topic("stations/Well %233/state")).size(), 2, 30'000);
            QCOMPARE(member(listener.payloads(topic("stations/Well %233/state")).last(), "state"), "alive");
            const QByteArray alarm = listener.payloads(topic("stations/Well %233/alarms"))[0];
            QCOMPARE(listener.payloads(topic("standing/1")), QByteArrayList{alarm});
            QCOMPARE(member(alarm, "station"), name);
            QCOMPARE(member(alarm, "text"), "Alarm DI1 fail");
            QVERIFY(std::ranges::any_of(listener.payloads(events), [](const QByteArray &json) {
                return member(json, "kind") == QLatin1String("notification");
            }));
            QVERIFY(list.mode->acknowledgeAlarms({1}));
            list.mode->alarms().end(1, list.mode->now().toMSecsSinceEpoch());
            QTRY_VERIFY_WITH_TIMEOUT(listener.payloads(topic("standing/1")).last().isEmpty(), 30'000);
            QTRY_COMPARE_WITH_TIMEOUT(forwarder.backlog(), 0, 30'000);
            forwarder.finish();
            QTRY_COMPARE_WITH_TIMEOUT(member(listener.payloads(topic("keeper")).last(), "state"), "stopped",
                                      30'000);
            QVERIFY(list.mode->close());
        }
        const qsizetype before = listener.payloads(events).size();
        KeptStations list(m_folder->path());
        Forwarder forwarder(*list.mode, list.timers, {target(broker.port)});
        list.say(0, "M,again");
        QTRY_VERIFY_WITH_TIMEOUT(
            listener.payloads(events).size() > before &&
                member(listener.payloads(events).last(), "text").endsWith(QLatin1String("M,again")),
            30'000);
        QSet<QString> numbers;
        for (const QByteArray &json : listener.payloads(events) + listener.payloads(topic("events"))) {
            QVERIFY2(!numbers.contains(member(json, "number")), json.constData());
            numbers.insert(member(json, "number"));
        }

        // Of a record that was damaged, or came back from a backup.
        forwarder.finish();
        list.mode->record().add(
            SettingRow{QStringLiteral("forwarded:") + forwarder.target().name(), QStringLiteral("99999")});
        Forwarder ahead(*list.mode, list.timers, {target(broker.port)});
        QSignalSpy told(&ahead, &Forwarder::leftOut);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 30'000);
        list.say(0, "M,behind it");
        QTRY_VERIFY_WITH_TIMEOUT(
            member(listener.payloads(events).last(), "text").endsWith(QLatin1String("M,behind it")), 30'000);
    }

    /// Also what happens before the first look at the record.
    void aNewTargetGetsWhatHappensFromItsStart()
    {
        needBroker();
        MqttBroker broker;
        broker.start();
        MqttListener listener(broker.port);
        QTRY_VERIFY_WITH_TIMEOUT(listener.isListening(), 30'000);
        KeptStations list(m_folder->path());
        list.add(QStringLiteral("S"));
        list.say(0, "M,before it");
        const auto isOnDisk = [&list] { return list.mode->record().waitingCount() == 0; };
        QTRY_VERIFY_WITH_TIMEOUT(isOnDisk(), 30'000);
        Forwarder forwarder(*list.mode, list.timers, {target(broker.port)});
        list.say(0, "M,Alarm DI1 fail");
        // In the record before anything of the event loop's came to the forwarder.
        const auto alarmsOnDisk = [&list] {
            qint64 change = 0;
            RecordReader reader(list.mode->recordPath());
            return reader.lastAlarmChange(change) ? change : 0;
        };
        QVERIFY(list.mode->record().writer().flushNow());
        QVERIFY(alarmsOnDisk() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(listener.payloads(topic("stations/S/alarms")).size(), 1, 30'000);
        QVERIFY(std::ranges::none_of(listener.payloads(topic("stations/S/events")), [](const auto &json) {
            return member(json, "text").endsWith(QLatin1String("before it"));
        }));
    }

    void nothingIsLostWhileTheBrokerIsAway()
    {
        needBroker();
        constexpr int count = 3'000;
        MqttBroker broker;
        KeptStations list(m_folder->path());
        list.add(QStringLiteral("S"));
        Forwarder forwarder(*list.mode, list.timers, {target(broker.port)});
        QSignalSpy troubles(&forwarder, &Forwarder::troubleChanged);
        QTRY_COMPARE_WITH_TIMEOUT(troubles.size(), 1, 30'000); // it is not there yet
        broker.start();
        MqttListener listener(broker.port);
        QTRY_VERIFY_WITH_TIMEOUT(listener.isListening() && forwarder.trouble().isEmpty(), 30'000);
        for (int i = 0; i < count; ++i) {
            list.say(0, "M,event " + QByteArray::number(i));
        }
        QTRY_VERIFY_WITH_TIMEOUT(listener.heard().size() > count / 10, 30'000); // in the middle of it
        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!forwarder.trouble().isEmpty(), 30'000);
        QVERIFY(forwarder.backlog() > 0);
        QCOMPARE(forwardTroubles(list.mode->record().settings()).size(), 1);
        list.say(0, "M,event meanwhile");
        broker.start();
        QTRY_COMPARE_WITH_TIMEOUT(forwarder.backlog(), 0, 60'000);
        QVERIFY(forwardTroubles(list.mode->record().settings()).isEmpty());
        QCOMPARE(troubles.size(), 4); // each is told once, and once that it is over
        const auto texts = [&listener] {
            QSet<QString> all;
            for (const QByteArray &json : listener.payloads(topic("stations/S/events"))) {
                all.insert(member(json, "text"));
            }
            return all;
        };
        QTRY_VERIFY_WITH_TIMEOUT(texts().contains(QStringLiteral("+4917012345 --> M,event meanwhile")),
                                 30'000);
        const QSet<QString> arrived = texts();
        for (int i = 0; i < count; ++i) {
            const QString text = QStringLiteral("+4917012345 --> M,event %1").arg(i);
            QVERIFY2(arrived.contains(text), qPrintable(text));
        }
    }

    void aBrokerWithTlsMustBeVouchedFor()
    {
        needBroker();
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
            QSKIP("openssl is not installed (scripts/setup check)");
        }
        const QString key = m_folder->filePath(QStringLiteral("key.pem"));
        const QString certificate = m_folder->filePath(QStringLiteral("certificate.pem"));
        QCOMPARE(
            QProcess::execute(QStringLiteral("openssl"),
                              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                               QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                               QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                               QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                               QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost")}),
            0);
        const QString users = m_folder->filePath(QStringLiteral("users"));
        QCOMPARE(QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                   {QStringLiteral("-c"), QStringLiteral("-b"), users, QStringLiteral("me"),
                                    QStringLiteral("secret")}),
                 0);
        constexpr auto forAll = static_cast<QFile::Permissions>(0x7777); // the broker is an ordinary user
        for (const QString &path : {m_folder->path(), key, users}) {
            QVERIFY(QFile::setPermissions(path, forAll));
        }
        MqttBroker broker("certfile " + certificate.toUtf8() + "\nkeyfile " + key.toUtf8() +
                          "\nallow_anonymous false\npassword_file " + users.toUtf8() + '\n');
        broker.start();
        KeptStations list(m_folder->path());
        const auto outcome = [&](const QString &host, const QString &ca, const QByteArray &password) {
            ForwardTarget target;
            (void)readForwardTarget(QStringLiteral("mqtts://me@%1:%2").arg(host).arg(broker.port), target);
            Forwarder forwarder(*list.mode, list.timers, {target, password, ca});
            QSignalSpy troubles(&forwarder, &Forwarder::troubleChanged);
            const auto isKnown = [&] { return !troubles.isEmpty() || forwarder.isConnected(); };
            return QTest::qWaitFor(isKnown, 30'000) ? forwarder.trouble() : QStringLiteral("nothing");
        };
        const QString here = QStringLiteral("localhost");
        QCOMPARE(outcome(here, certificate, "secret"), QString());
        const auto isRefused = [](const QString &trouble, const char *why) {
            return trouble.contains(QLatin1String(why), Qt::CaseInsensitive);
        };
        const QString unknown = outcome(here, {}, "secret");
        QVERIFY2(isRefused(unknown, "certificate"), qPrintable(unknown));
        const QString elsewhere = outcome(QStringLiteral("127.0.0.1"), certificate, "secret");
        QVERIFY2(isRefused(elsewhere, "certificate"), qPrintable(elsewhere));
        const QString wrong = outcome(here, certificate, "wrong");
        QVERIFY2(isRefused(wrong, "authori"), qPrintable(wrong));
    }

private:
    static void needBroker()
    {
        if (MqttBroker::program().isEmpty()) {
            QSKIP("mosquitto is not installed (scripts/setup check)");
        }
    }
    static ForwardTarget target(int port)
    {
        ForwardTarget target;
        (void)readForwardTarget(QStringLiteral("mqtt://127.0.0.1:%1/north").arg(port), target);
        return target;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(ForwarderTest)
#include "forwarder_test.moc"
