#include "support/TestMain.h"
class T : public QObject { Q_OBJECT };
CV_TEST_MAIN(T)
#include "test_bulkmail.moc"
