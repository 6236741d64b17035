// The editor's New From Bookmarks decodes the bookmarks' icons with Qt's image readers.

#include <QImage>
#include <QTest>
#include <string>

#include "gui/BookmarkIconImages.h"
#include "library/BookmarkFile.h"
#include "support/Bookmarks.h"

namespace kiv {

class BookmarkIconImagesTest : public QObject {
    Q_OBJECT

private slots:
    void EachSiteKeepsTheFirstPictureThatDecodesAtTheSizeOfThePortal() {
        const std::string& redPng = testing::RedPngDataUri;
        const std::string gif = "data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==";
        BookmarkFolder folder{
            {"News"},
            {{"Damaged", "https://news.example/0", "data:image/png;base64,AAAA", ""},
             {"A", "https://news.example/a", redPng, ""},
             {"B", "https://www.news.example/b", gif, ""},
             {"Gif", "https://gif.example/", gif, ""},
             {"None", "https://none.example/", "", ""},
             {"Named", "https://named.example/", "data:image/png;base64,AAAA", "https://cdn.example/n.ico"},
             {"Decoded", "https://gif.example/b", "", "https://gif.example/unused.ico"}}};
        // An icon already in the map must survive the call untouched.
        IconMap icons{{"kept.example", "kept"}};
        IconAddressMap addresses;
        AddBookmarkIconImages({&folder}, icons, addresses);
        // An address is kept where no picture decoded: it is where the fetch looks first.
        QCOMPARE(addresses, (IconAddressMap{{"named.example", "https://cdn.example/n.ico"}}));

        QCOMPARE(icons.size(), size_t(3));
        QCOMPARE(icons.at("kept.example"), std::string("kept"));
        for (const char* site : {"news.example", "gif.example"}) {
            const std::string& png = icons.at(site);
            // Every stored icon is re-encoded as PNG, including the one read from a GIF, and the
            // first four bytes are the PNG signature.
            QCOMPARE(png.substr(0, 4), std::string("\x89PNG"));
            const QImage image = QImage::fromData(QByteArray::fromStdString(png), "PNG");
            // Both icons are scaled to the portal's square icon size, whatever size they came in.
            QCOMPARE(image.size(), QSize(IconSide, IconSide));
        }
        const QImage news = QImage::fromData(QByteArray::fromStdString(icons.at("news.example")), "PNG");
        QCOMPARE(QColor(news.pixel(IconSide / 2, IconSide / 2)).red(), 255);  // the red PNG, not the white GIF
    }
};

}  // namespace kiv

// QTEST_MAIN creates the application that Qt's image readers need and runs the test slot.
QTEST_MAIN(kiv::BookmarkIconImagesTest)
#include "BookmarkIconImagesTest.moc"
