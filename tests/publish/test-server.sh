#!/usr/bin/env bash
# Starts one server for the publishing tests on 127.0.0.1:PORT, in the foreground, with its whole
# configuration in DIR: every file it reads or writes is there. The page folder is DIR/www (for
# S3, the bucket "site" under DIR/s3); WebDAV forbids writing in DIR/www/readonly
# and asks for a Digest login in DIR/www/digest. Test credentials: user "kiv" with password "kiv-secret"
# (WebDAV, FTP), "S3RVER"/"S3RVER" (S3); SFTP logs in as the user running the tests with the
# key DIR/home/.ssh/id_ed25519, and DIR/home/.ssh/known_hosts holds the server's key.
# webdavs is webdav over TLS with a certificate of its own, DIR/cert.pem.
# Usage: test-server.sh sftp|webdav|webdavs|ftp|s3 DIR PORT
set -euo pipefail
kind=$1 dir=$(realpath "$2") port=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir/www"
# The servers that drop their privileges write as nobody.
chown nobody:nogroup "$dir/www" 2>/dev/null || true
exec >"$dir/server.log" 2>&1

case "$kind" in
sftp)
  mkdir -p "$dir/home/.ssh" /run/sshd
  ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key"
  ssh-keygen -q -t ed25519 -N "" -f "$dir/home/.ssh/id_ed25519"
  cp "$dir/home/.ssh/id_ed25519.pub" "$dir/authorized_keys"
  echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$dir/host_key.pub")" >"$dir/home/.ssh/known_hosts"
  cat >"$dir/sshd_config" <<CONF
Port $port
ListenAddress 127.0.0.1
HostKey $dir/host_key
PidFile none
AuthorizedKeysFile $dir/authorized_keys
PermitRootLogin yes
PasswordAuthentication yes
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
LogLevel ERROR
CONF
  exec /usr/sbin/sshd -D -e -f "$dir/sshd_config"
  ;;
webdav | webdavs)
  modules=/usr/lib/apache2/modules
  htpasswd -bc "$dir/htpasswd" kiv kiv-secret
  echo "kiv:digest:$(printf '%s' 'kiv:digest:kiv-secret' | md5sum | cut -d' ' -f1)" >"$dir/htdigest"
  cat >"$dir/httpd.conf" <<CONF
ServerRoot $dir
ServerName 127.0.0.1
Listen 127.0.0.1:$port
PidFile $dir/httpd.pid
Mutex file:$dir
ErrorLog $dir/error.log
User nobody
Group nogroup
LoadModule mpm_prefork_module $modules/mod_mpm_prefork.so
LoadModule authn_core_module $modules/mod_authn_core.so
LoadModule authn_file_module $modules/mod_authn_file.so
LoadModule authz_core_module $modules/mod_authz_core.so
LoadModule authz_user_module $modules/mod_authz_user.so
LoadModule auth_basic_module $modules/mod_auth_basic.so
LoadModule auth_digest_module $modules/mod_auth_digest.so
LoadModule dav_module $modules/mod_dav.so
LoadModule dav_fs_module $modules/mod_dav_fs.so
DAVLockDB $dir/davlock
DocumentRoot $dir/www
<Directory $dir/www>
  Dav On
  AuthType Basic
  AuthName publish
  AuthUserFile $dir/htpasswd
  Require valid-user
</Directory>
<Directory $dir/www/digest>
  AuthType Digest
  AuthName digest
  AuthDigestProvider file
  AuthUserFile $dir/htdigest
  Require valid-user
</Directory>
# Read-only as a WebDAV server makes a folder so: writing is forbidden, whoever logs in.
<Directory $dir/www/readonly>
  <LimitExcept GET HEAD OPTIONS PROPFIND>
    Require all denied
  </LimitExcept>
</Directory>
CONF
  if [ "$kind" = webdavs ]; then
    # A certificate of its own, which only a client given DIR/cert.pem trusts.
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
      -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
    cat >>"$dir/httpd.conf" <<CONF
LoadModule ssl_module $modules/mod_ssl.so
SSLEngine on
SSLCertificateFile $dir/cert.pem
SSLCertificateKeyFile $dir/key.pem
CONF
  fi
  chown nobody:nogroup "$dir"
  mkdir -p "$dir/www/readonly" "$dir/www/digest"
  chown nobody:nogroup "$dir/www/digest"
  exec /usr/sbin/apache2 -X -f "$dir/httpd.conf"
  ;;
ftp)
  printf 'kiv-secret\nkiv-secret\n' |
    pure-pw useradd kiv -u nobody -g nogroup -d "$dir/www" -f "$dir/pureftpd.passwd" -m -F "$dir/pureftpd.pdb" >/dev/null
  exec pure-ftpd -S "127.0.0.1,$port" -l "puredb:$dir/pureftpd.pdb" -E -A -H
  ;;
s3)
  mkdir -p "$dir/s3"
  exec node "$here/node_modules/s3rver/bin/s3rver.js" --silent --address 127.0.0.1 --port "$port" \
    --directory "$dir/s3" --configure-bucket site
  ;;
*) echo "unknown server: $kind" >&2; exit 2 ;;
esac
